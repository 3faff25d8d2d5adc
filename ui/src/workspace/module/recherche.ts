// Accent- and case-insensitive search over every value of a record, metadata included.

import type { ValeursEnregistrement } from "../../data";

const MARQUES_COMBINANTES = /[\u0300-\u036f]/g;

/** NFD, combining marks removed, lower case, trimmed: "  Opérationnel " and "operationnel" meet. */
export function normaliser(texte: string): string {
  return texte.normalize("NFD").replace(MARQUES_COMBINANTES, "").toLowerCase().trim();
}

function enTexte(valeur: unknown): string {
  return valeur === undefined || valeur === null ? "" : String(valeur);
}

/**
 * The text a search is matched against: every property value of the record, joined by one blank,
 * normalised. Computed once per load so that a keystroke only scans prepared strings.
 */
export function texteRecherche(enregistrement: ValeursEnregistrement): string {
  return normaliser(Object.values(enregistrement).map(enTexte).join(" "));
}
