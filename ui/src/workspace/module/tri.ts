// Typed, stable ordering of a module's records: numbers for amounts and counts, calendar order
// for dates, French collation for the rest.

import { cleTriDate, estChampMontant, lireNombre, type DefinitionModule, type ValeursEnregistrement } from "../../data";
import { jourCourant } from "../../data/formats/jours";
import { COLONNE_SITUATION, comparerSituations, offreSituations, situation } from "./situations";

export type Sens = "asc" | "desc";

export interface Tri {
  /** A field key, or null for the base order. */
  colonne: string | null;
  sens: Sens;
}

const COLLATION = new Intl.Collator("fr");

function enTexte(valeur: unknown): string {
  return valeur === undefined || valeur === null ? "" : String(valeur);
}

/** Base order of a list: last modified first, `modifie_le` compared as text. */
export function ordreDeBase<T extends ValeursEnregistrement>(enregistrements: readonly T[]): T[] {
  const cles = enregistrements.map((e) => enTexte(e["modifie_le"]));
  const indices = enregistrements.map((_, i) => i);
  indices.sort((i, j) => (cles[i]! < cles[j]! ? 1 : cles[i]! > cles[j]! ? -1 : i - j));
  return indices.map((i) => enregistrements[i]!);
}

type Comparateur = (a: never, b: never) => number;

function comparateurPour(module: DefinitionModule, colonne: string, maintenant: Date): {
  cle: (e: ValeursEnregistrement) => unknown;
  comparer: Comparateur;
} {
  if (colonne === COLONNE_SITUATION && offreSituations(module)) {
    const aujourdhui = jourCourant(maintenant);
    return { cle: (e) => situation(e, aujourdhui), comparer: comparerSituations as Comparateur };
  }
  const champ = module.champs.find((c) => c.cle === colonne);
  if (champ && (champ.type === "entier" || estChampMontant(champ))) {
    return { cle: (e) => lireNombre(e[colonne]) ?? 0, comparer: ((a: number, b: number) => a - b) as Comparateur };
  }
  if (champ?.type === "date") {
    return {
      cle: (e) => cleTriDate(e[colonne]),
      comparer: ((a: string, b: string) => (a < b ? -1 : a > b ? 1 : 0)) as Comparateur,
    };
  }
  return { cle: (e) => enTexte(e[colonne]), comparer: ((a: string, b: string) => COLLATION.compare(a, b)) as Comparateur };
}

/**
 * Positions of the records ordered by one column. The sort is stable: records with equal values
 * keep their order in `enregistrements`, in both directions. A subscription's situation is read
 * on the day of `maintenant`.
 */
export function ordreTrie(module: DefinitionModule, enregistrements: readonly ValeursEnregistrement[], tri: Tri, maintenant: Date = new Date()): number[] {
  const indices = enregistrements.map((_, i) => i);
  if (tri.colonne === null) return indices;
  const { cle, comparer } = comparateurPour(module, tri.colonne, maintenant);
  const signe = tri.sens === "asc" ? 1 : -1;
  const cles = enregistrements.map(cle);
  const compare = comparer as (a: unknown, b: unknown) => number;
  indices.sort((i, j) => signe * compare(cles[i]!, cles[j]!) || i - j);
  return indices;
}

export function trier<T extends ValeursEnregistrement>(module: DefinitionModule, enregistrements: readonly T[], tri: Tri): T[] {
  return ordreTrie(module, enregistrements, tri).map((i) => enregistrements[i]!);
}

/** A header click: the sorted column flips its direction, another column starts ascending. */
export function triApresClic(tri: Tri, colonne: string): Tri {
  if (tri.colonne === colonne) return { colonne, sens: tri.sens === "asc" ? "desc" : "asc" };
  return { colonne, sens: "asc" };
}
