// Accent- and case-insensitive search over every value of a record, metadata included.

import type { ValeursEnregistrement } from "../../data";

const MARQUES_COMBINANTES = /[\u0300-\u036f]/g;
const NON_ASCII = /[^\u0000-\u007f]/;

/** NFD, combining marks removed, lower case, trimmed: "  Opérationnel " and "operationnel" meet. */
export function normaliser(texte: string): string {
  return texte.normalize("NFD").replace(MARQUES_COMBINANTES, "").toLowerCase().trim();
}

function enTexte(valeur: unknown): string {
  return valeur === undefined || valeur === null ? "" : String(valeur);
}

const LONGUEUR_MEMORISEE = 64;

/**
 * Normalises the values of many records. Plain ASCII (ids, times, codes, numbers) only needs lower
 * case; statuses, choices and names repeat from record to record, so each distinct short value
 * with accents is decomposed once.
 */
export function creerNormaliseurValeurs(): (valeur: unknown) => string {
  const deja = new Map<string, string>();
  return (valeur) => {
    const texte = enTexte(valeur);
    if (!NON_ASCII.test(texte)) return texte.toLowerCase();
    const memorise = texte.length <= LONGUEUR_MEMORISEE;
    let normalise = memorise ? deja.get(texte) : undefined;
    if (normalise === undefined) {
      normalise = texte.normalize("NFD").replace(MARQUES_COMBINANTES, "").toLowerCase();
      if (memorise) deja.set(texte, normalise);
    }
    return normalise;
  };
}

/**
 * The text a search is matched against: every property value of the record, joined by one blank,
 * normalised. Normalising value by value gives the same text as normalising the joined text, as
 * the blank between two values is never combined with what surrounds it.
 */
export function texteRecherche(
  enregistrement: ValeursEnregistrement,
  normaliserValeur: (valeur: unknown) => string = creerNormaliseurValeurs(),
): string {
  return Object.values(enregistrement).map(normaliserValeur).join(" ").trim();
}
