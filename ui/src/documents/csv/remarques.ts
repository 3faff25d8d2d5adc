// What the result of an import says beyond the rows it wrote.

import type { EncodageCsv } from "./decodage";

/** Lines named in the message; a longer list would drown it. */
const LIGNES_CITEES = 10;

export function noteEncodage(encodage: EncodageCsv): string {
  return encodage === "UTF-8" ? "" : "Fichier lu en Windows-1252 (il n'était pas en UTF-8) : vérifiez les accents.";
}

/** "3 montant(s) illisible(s) laissé(s) vides — lignes 4, 9, 12." from the line of each cell. */
export function noteIllisibles(illisibles: readonly number[]): string {
  if (illisibles.length === 0) return "";
  const lignes = [...new Set(illisibles)];
  const citees = lignes.slice(0, LIGNES_CITEES).join(", ") + (lignes.length > LIGNES_CITEES ? ", …" : "");
  return `${illisibles.length} montant(s) illisible(s) laissé(s) vides — ${lignes.length > 1 ? "lignes" : "ligne"} ${citees}.`;
}
