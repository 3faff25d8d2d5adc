// Key-figure cards and the counting line, both over the visible list.

import {
  estExemple,
  evaluerIndicateur,
  mentionExemples,
  mentionPartExemples,
  texteIndicateur,
  type DefinitionModule,
  type ValeursEnregistrement,
} from "../../data";

export interface Carte {
  libelle: string;
  valeur: string;
  /** What the samples among the visible records account for, when they account for anything. */
  note?: string;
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
    const carte: Carte = { libelle: indicateur.libelle, valeur: texteIndicateur(indicateur, valeur, devise) };
    if (partExemples === undefined) return carte;
    const note = mentionPartExemples(indicateur, partExemples, devise);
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
