// Key-figure cards and the counting line, both over the visible list.

import {
  estExemple,
  evaluerIndicateur,
  formatMontant,
  mentionExemples,
  type DefinitionIndicateur,
  type DefinitionModule,
  type ValeursEnregistrement,
} from "../../data";

export interface Carte {
  libelle: string;
  valeur: string;
  /** What the samples among the visible records account for, when they account for anything. */
  note?: string;
}

function texteValeur(indicateur: DefinitionIndicateur, valeur: number, devise: string): string {
  return indicateur.estMontant ? formatMontant(valeur, devise) : String(Number.isFinite(valeur) ? Math.round(valeur) : 0);
}

/**
 * One card per indicator over every visible record, as the list counts them; the samples' share
 * is told under the figure so that no sample passes for real activity.
 */
export function cartesIndicateurs(
  module: DefinitionModule,
  visibles: readonly ValeursEnregistrement[],
  devise: string,
): Carte[] {
  return module.indicateurs.map((indicateur) => {
    const { valeur, partExemples } = evaluerIndicateur(indicateur, visibles);
    const carte: Carte = { libelle: indicateur.libelle, valeur: texteValeur(indicateur, valeur, devise) };
    if (partExemples === undefined) return carte;
    const note = indicateur.estMontant
      ? `dont ${formatMontant(partExemples, devise)} d'exemples`
      : mentionExemples(Math.round(partExemples));
    return note ? { ...carte, note } : carte;
  });
}

/** "{n} éléments" under the module name, with the samples among them and the read-only note. */
export function ligneComptage(visibles: readonly ValeursEnregistrement[], peutEcrire: boolean): string {
  const n = visibles.length;
  let ligne = `${n} ${n <= 1 ? "élément" : "éléments"}`;
  const exemples = mentionExemples(visibles.filter(estExemple).length);
  if (exemples) ligne += ` ${exemples}`;
  if (!peutEcrire) ligne += " · Lecture seule";
  return ligne;
}
