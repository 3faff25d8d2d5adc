// Key-figure cards and the counting line, both over the visible list.

import { formatMontant, type DefinitionModule, type ValeursEnregistrement } from "../../data";

export interface Carte {
  libelle: string;
  valeur: string;
}

const estExemple = (e: ValeursEnregistrement) => e["est_exemple"] === true;

/**
 * One card per indicator, over the visible records without the samples; when only samples are
 * visible they are counted, so a fresh install still shows figures.
 */
export function cartesIndicateurs(
  module: DefinitionModule,
  visibles: readonly ValeursEnregistrement[],
  devise: string,
): Carte[] {
  const reels = visibles.filter((e) => !estExemple(e));
  const base = reels.length > 0 ? reels : visibles;
  return module.indicateurs.map((indicateur) => {
    const valeur = indicateur.formule(base);
    return {
      libelle: indicateur.libelle,
      valeur: indicateur.estMontant
        ? formatMontant(valeur, devise)
        : String(Number.isFinite(valeur) ? Math.round(valeur) : 0),
    };
  });
}

/** "{n} éléments" under the module name, with the samples and read-only notes. */
export function ligneComptage(visibles: readonly ValeursEnregistrement[], peutEcrire: boolean): string {
  const n = visibles.length;
  let ligne = `${n} ${n <= 1 ? "élément" : "éléments"}`;
  if (n > 0 && visibles.every(estExemple)) ligne += " (exemples)";
  if (!peutEcrire) ligne += " · Lecture seule";
  return ligne;
}
