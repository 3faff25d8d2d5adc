// How the records a screen or a sheet lists add up, the same wherever a total is shown: every
// listed record counts, the samples among them are counted apart ("dont 3 exemples"), and in a
// register of money in and out the exits are subtracted, with entries and exits shown apart.
// A cancelled record stays listed and counted, but no money total includes it: the cards, the
// totals rows on screen and the printed totals all leave it out.

import { formatMontant } from "../formats/argent";
import { lireNombre } from "../formats/nombres";
import type { DefinitionIndicateur, DefinitionModule, ValeursEnregistrement } from "./types";

export type GenreTotal = "entrees" | "sorties" | "total" | "exemples" | "annules";

export interface LigneTotal {
  genre: GenreTotal;
  /** How many records the line covers. */
  nombre: number;
  /** Signed sum of each money column asked for. */
  sommes: Readonly<Record<string, number>>;
}

export function estExemple(enregistrement: ValeursEnregistrement): boolean {
  return enregistrement["est_exemple"] === true;
}

export function estAnnule(enregistrement: ValeursEnregistrement): boolean {
  return enregistrement["statut"] === "Annulée";
}

/** The records whose amounts a money total adds up. */
function comptesEnArgent(enregistrements: readonly ValeursEnregistrement[]): ValeursEnregistrement[] {
  return enregistrements.filter((e) => !estAnnule(e));
}

/** "dont 3 exemples", "dont 1 exemple"; nothing when no sample is counted. */
export function mentionExemples(nombre: number): string {
  if (nombre === 0) return "";
  return `dont ${nombre} ${nombre === 1 ? "exemple" : "exemples"}`;
}

type Sens = (enregistrement: ValeursEnregistrement) => 1 | -1;

const sansSens: Sens = () => 1;

/** Values that are not numbers are left out rather than spoiling the sum; cents are kept. */
function ligne(
  genre: GenreTotal,
  enregistrements: readonly ValeursEnregistrement[],
  colonnes: readonly string[],
  sens: Sens,
): LigneTotal {
  const sommes: Record<string, number> = {};
  for (const cle of colonnes) {
    let somme = 0;
    for (const e of enregistrements) somme += sens(e) * (lireNombre(e[cle]) ?? 0);
    sommes[cle] = Math.round(somme * 100) / 100;
  }
  return { genre, nombre: enregistrements.length, sommes };
}

/**
 * The totals lines under a list: the entries and the exits first when the module records both,
 * then the total of every record that counts in money, then the part of it that samples make up,
 * if any, and last how many cancelled records the list holds outside those sums.
 */
export function lignesTotaux(
  module: DefinitionModule,
  colonnesArgent: readonly string[],
  enregistrements: readonly ValeursEnregistrement[],
): LigneTotal[] {
  const sens = module.sensMontant ?? sansSens;
  const comptes = comptesEnArgent(enregistrements);
  const lignes: LigneTotal[] = [];
  if (module.sensMontant) {
    lignes.push(ligne("entrees", comptes.filter((e) => sens(e) === 1), colonnesArgent, sens));
    lignes.push(ligne("sorties", comptes.filter((e) => sens(e) === -1), colonnesArgent, sens));
  }
  lignes.push(ligne("total", comptes, colonnesArgent, sens));
  const exemples = comptes.filter(estExemple);
  if (exemples.length > 0) lignes.push(ligne("exemples", exemples, colonnesArgent, sens));
  const annules = enregistrements.length - comptes.length;
  if (annules > 0) lignes.push({ genre: "annules", nombre: annules, sommes: {} });
  return lignes;
}

/** The words that open a totals line: "Entrées (2)", "Sorties (1)", "Total (3)", "dont 3 exemples". */
export function libelleLigneTotal(ligne: LigneTotal): string {
  switch (ligne.genre) {
    case "entrees":
      return `Entrées (${ligne.nombre})`;
    case "sorties":
      return `Sorties (${ligne.nombre})`;
    case "total":
      return `Total (${ligne.nombre})`;
    case "exemples":
      return mentionExemples(ligne.nombre);
    case "annules":
      return `${ligne.nombre} ${ligne.nombre === 1 ? "annulée" : "annulées"} hors totaux`;
  }
}

export interface ValeurIndicateur {
  valeur: number;
  /** What the samples among the records account for; absent when they account for nothing. */
  partExemples?: number;
}

/**
 * An indicator over every record given (a money indicator leaving the cancelled ones out), with
 * the samples' share of it told apart.
 */
export function evaluerIndicateur(
  indicateur: DefinitionIndicateur,
  donnes: readonly ValeursEnregistrement[],
): ValeurIndicateur {
  const enregistrements = indicateur.estMontant ? comptesEnArgent(donnes) : donnes;
  const valeur = indicateur.formule(enregistrements);
  const exemples = enregistrements.filter(estExemple);
  if (exemples.length === 0) return { valeur };
  const part = indicateur.formule(exemples);
  return Number.isFinite(part) && part !== 0 ? { valeur, partExemples: part } : { valeur };
}

/** An indicator's figure: money in the currency, anything else as a whole number. */
export function texteIndicateur(indicateur: DefinitionIndicateur, valeur: number, devise: string): string {
  return indicateur.estMontant ? formatMontant(valeur, devise) : String(Number.isFinite(valeur) ? Math.round(valeur) : 0);
}

/** The samples' share as said under a figure: "dont 3 exemples", "dont 24 500 FCFA d'exemples". */
export function mentionPartExemples(indicateur: DefinitionIndicateur, part: number, devise: string): string {
  return indicateur.estMontant ? `dont ${formatMontant(part, devise)} d'exemples` : mentionExemples(Math.round(part));
}
