// What the lists show per column: the desktop alignment and widths, the phone's three columns
// (which its totals add up) and the short headers.

import {
  afficherValeurChamp,
  estChampMontant,
  type DefinitionChamp,
  type DefinitionModule,
} from "../../data";
import { normaliser } from "./recherche";

export type Alignement = "gauche" | "centre" | "droite";

export function champ(module: DefinitionModule, cle: string): DefinitionChamp {
  const trouve = module.champs.find((c) => c.cle === cle);
  if (!trouve) throw new Error(`champ inconnu : ${cle}`);
  return trouve;
}

export function estNumerique(definition: DefinitionChamp): boolean {
  return definition.type === "entier" || estChampMontant(definition);
}

const CLE_CODE = /^(code|ref|reference|numero|num|matricule)/;

/** Default alignment of a desktop column: numbers right, dates, statuses and codes centred. */
export function alignementBureau(definition: DefinitionChamp): Alignement {
  if (estNumerique(definition)) return "droite";
  if (definition.type === "date" || definition.type === "statut" || CLE_CODE.test(definition.cle)) return "centre";
  return "gauche";
}

/**
 * The phone list's three columns: the first list column, then one or two more (one when the
 * status is listed, as it comes last), with the first amount column taking the last place chosen.
 */
export function colonnesTelephone(module: DefinitionModule): string[] {
  const [premiere, ...suite] = module.colonnes;
  if (premiere === undefined) return [];
  const avecStatut = module.colonnes.includes("statut");
  const voulues = avecStatut ? 1 : 2;
  const montant = suite.find((cle) => estChampMontant(champ(module, cle)));
  const choisies = suite.filter((cle) => cle !== "statut" && cle !== montant).slice(0, voulues);
  if (montant !== undefined) {
    if (choisies.length < voulues) choisies.push(montant);
    else choisies[choisies.length - 1] = montant;
  }
  return [premiere, ...choisies, ...(avecStatut ? ["statut"] : [])];
}

const PREFIXES_COURTS: readonly (readonly [string, readonly string[]])[] = [
  ["Réf.", ["numero", "n°", "reference", "ref."]],
  ["Date", ["date"]],
  ["Montant", ["montant", "total"]],
  ["Coût", ["cout"]],
  ["Prix", ["prix", "valeur"]],
];

const LONGUEUR_MAX = 12;

/** Header of a phone column. */
export function enteteCourt(definition: DefinitionChamp): string {
  if (definition.type === "statut") return "Statut";
  const libelle = normaliser(definition.libelle);
  for (const [court, prefixes] of PREFIXES_COURTS) {
    if (prefixes.some((p) => libelle.startsWith(p))) return court;
  }
  const sansParentheses = definition.libelle.replace(/\([^)]*\)/g, "").replace(/\s+/g, " ").trim();
  if (sansParentheses.length <= LONGUEUR_MAX) return sansParentheses;
  const premierMot = sansParentheses.split(" ")[0] ?? "";
  return premierMot.length >= 3 && premierMot.length <= LONGUEUR_MAX ? premierMot : sansParentheses;
}

/** A list cell's text: money with the currency, other values as displayed, "—" left empty. */
export function texteCellule(definition: DefinitionChamp, valeur: unknown, devise: string): string {
  const texte = afficherValeurChamp(definition, valeur, devise);
  return texte === "—" ? "" : texte;
}

/**
 * Width of a desktop column other than the name's, in px: what its usual values need. The name
 * column takes the rest of the row, at least LARGEUR_ETIQUETTE_MIN; each module's columns stay
 * within what the window's default width leaves beside the side bar, so the table fits it whole.
 */
export function largeurColonne(definition: DefinitionChamp): number {
  if (definition.type === "statut") return 130;
  if (definition.type === "select") return 120;
  if (definition.type === "date") return 96;
  if (estNumerique(definition)) return definition.type === "entier" ? 76 : 108;
  return definition.court ? 112 : 140;
}

export const LARGEUR_ETIQUETTE_MIN = 140;
