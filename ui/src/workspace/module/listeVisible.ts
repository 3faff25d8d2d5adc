// The visible list: status filter, then search, over a list already in its display order.

import type { DefinitionModule, ValeursEnregistrement } from "../../data";
import { normaliser, texteRecherche } from "./recherche";
import { ordreDeBase, trier, type Tri } from "./tri";

export const TOUS = "TOUS";

export interface CriteresListe {
  recherche: string;
  /** "TOUS" or one status option. */
  filtre: string;
  tri: Tri;
}

/** Loaded records in their base order, each with its search text computed once. */
export interface ListePreparee<T extends ValeursEnregistrement> {
  base: readonly T[];
  textes: ReadonlyMap<T, string>;
}

export function preparerListe<T extends ValeursEnregistrement>(enregistrements: readonly T[]): ListePreparee<T> {
  const base = ordreDeBase(enregistrements);
  return { base, textes: new Map(base.map((e) => [e, texteRecherche(e)])) };
}

/**
 * Keeps the records of `ordonnes` that pass the status filter and contain the search text.
 * Filtering keeps the order, so the caller sorts once per sort change and filters per keystroke.
 */
export function filtrer<T extends ValeursEnregistrement>(
  ordonnes: readonly T[],
  textes: ReadonlyMap<T, string>,
  filtre: string,
  recherche: string,
): T[] {
  const cherche = normaliser(recherche);
  const parStatut = filtre !== TOUS;
  if (!parStatut && cherche === "") return [...ordonnes];
  return ordonnes.filter(
    (e) =>
      (!parStatut || e["statut"] === filtre) &&
      (cherche === "" || (textes.get(e) ?? texteRecherche(e)).includes(cherche)),
  );
}

export function listeVisible<T extends ValeursEnregistrement>(
  module: DefinitionModule,
  liste: ListePreparee<T>,
  criteres: CriteresListe,
): T[] {
  return filtrer(trier(module, liste.base, criteres.tri), liste.textes, criteres.filtre, criteres.recherche);
}
