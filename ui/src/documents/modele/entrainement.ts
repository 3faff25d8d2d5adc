// A document composed from practice records must never pass for an official one: letterhead,
// signature, stamp and amount in words stay, so the whole sheet says what it is.

import type { ValeursEnregistrement } from "../../data";
import type { ContenuDocument } from "../types";

export const MENTION_ENTRAINEMENT = "DOCUMENT D'ENTRAÎNEMENT — SANS VALEUR";

export function composePourEntrainement(cibles: readonly ValeursEnregistrement[]): boolean {
  return cibles.some((enregistrement) => enregistrement["est_formation"] === true);
}

/** The words written across the sheet, or nothing for a document of real records. */
export function filigrane(contenu: ContenuDocument): string | undefined {
  return contenu.entrainement === true ? MENTION_ENTRAINEMENT : undefined;
}
