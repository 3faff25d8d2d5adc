// Computed fields and the arithmetic of indicators.

import { lireNombre } from "../formats/nombres";
import type { DefinitionModule, ValeursEnregistrement } from "./types";

/** A value read as a number for a computed field: missing or unreadable counts as 0. */
export function nombreOuZero(valeur: unknown): number {
  return lireNombre(valeur) ?? 0;
}

/** The record's values with every computed field of its module evaluated on them. */
export function appliquerCalculs(module: DefinitionModule, valeurs: ValeursEnregistrement): Record<string, unknown> {
  const resultat: Record<string, unknown> = { ...valeurs };
  for (const champ of module.champs) {
    if (champ.type === "calcule" && champ.calcule) {
      resultat[champ.cle] = champ.calcule(resultat);
    }
  }
  return resultat;
}

/**
 * Sum of one field: an absent or empty value counts as 0; a value that cannot be read as a
 * number makes the whole sum invalid (NaN).
 */
export function somme(enregistrements: readonly ValeursEnregistrement[], cle: string): number {
  let total = 0;
  for (const enregistrement of enregistrements) {
    const valeur = enregistrement[cle];
    if (valeur === undefined || valeur === null || (typeof valeur === "string" && valeur.trim() === "")) continue;
    const nombre = lireNombre(valeur);
    if (nombre === null) return Number.NaN;
    total += nombre;
  }
  return total;
}

/**
 * What remains due on a price once a payment is made; below zero, the payment went beyond the
 * price. Without a readable price nothing can be owed or overpaid: 0.
 */
export function resteDu(valeurs: ValeursEnregistrement, clePrix: string, clePaye: string): number {
  const prix = lireNombre(valeurs[clePrix]);
  return prix === null ? 0 : prix - nombreOuZero(valeurs[clePaye]);
}

/** Sum of the values above zero of one field: what is still due, leaving overpayments out. */
export function sommeDue(enregistrements: readonly ValeursEnregistrement[], cle: string): number {
  let total = 0;
  for (const enregistrement of enregistrements) {
    const nombre = lireNombre(enregistrement[cle]);
    if (nombre !== null && nombre > 0) total += nombre;
  }
  return total;
}

export function aLeStatut(statut: string): (enregistrement: ValeursEnregistrement) => boolean {
  return (enregistrement) => enregistrement["statut"] === statut;
}

export function nAPasLeStatut(statut: string): (enregistrement: ValeursEnregistrement) => boolean {
  return (enregistrement) => enregistrement["statut"] !== statut;
}

export function compter(
  enregistrements: readonly ValeursEnregistrement[],
  critere: (enregistrement: ValeursEnregistrement) => boolean,
): number {
  return enregistrements.filter(critere).length;
}
