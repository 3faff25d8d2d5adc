// The orientation each document kind was last printed in, kept as one preference so the
// next print of that kind starts from the same choice.

import { preferences, type MagasinTexte } from "../../data";
import type { Orientation, TypeDocument } from "../types";

export const CLE_ORIENTATIONS = "keldra-doc-orientation-v1";

export type MemoireOrientations = Readonly<Record<TypeDocument | "derniere", Orientation>>;

export const ORIENTATIONS_DEFAUT: MemoireOrientations = Object.freeze({
  fiche: "portrait",
  liste: "landscape",
  vierge: "landscape",
  contrat: "portrait",
  derniere: "portrait",
});

function estOrientation(valeur: unknown): valeur is Orientation {
  return valeur === "portrait" || valeur === "landscape";
}

function lireObjet(magasin: MagasinTexte): Record<string, unknown> {
  try {
    const valeur: unknown = JSON.parse(magasin.lire(CLE_ORIENTATIONS, ""));
    return typeof valeur === "object" && valeur !== null && !Array.isArray(valeur) ? (valeur as Record<string, unknown>) : {};
  } catch {
    return {};
  }
}

/** Every member: a stored value that is not an orientation falls back to its own default only. */
export function lireOrientations(magasin: MagasinTexte = preferences): MemoireOrientations {
  const stocke = lireObjet(magasin);
  const memoire: Record<string, Orientation> = {};
  for (const [membre, defaut] of Object.entries(ORIENTATIONS_DEFAUT)) {
    const valeur = stocke[membre];
    memoire[membre] = estOrientation(valeur) ? valeur : defaut;
  }
  return memoire as MemoireOrientations;
}

export function orientationDe(type: TypeDocument, magasin: MagasinTexte = preferences): Orientation {
  return lireOrientations(magasin)[type];
}

/** Remembers the kind's orientation, which also becomes the last one chosen. */
export function choisirOrientation(
  type: TypeDocument,
  orientation: Orientation,
  magasin: MagasinTexte = preferences,
): MemoireOrientations {
  const memoire: MemoireOrientations = { ...lireOrientations(magasin), [type]: orientation, derniere: orientation };
  try {
    magasin.ecrire(CLE_ORIENTATIONS, JSON.stringify(memoire));
  } catch {
    // Unkept, the choice still holds for this document.
  }
  return memoire;
}

export function reinitialiserOrientations(magasin: MagasinTexte = preferences): MemoireOrientations {
  try {
    magasin.retirer(CLE_ORIENTATIONS);
  } catch {
    // The defaults are answered all the same.
  }
  return ORIENTATIONS_DEFAUT;
}
