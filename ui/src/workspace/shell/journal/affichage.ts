// How journal entries and the verification read on the journal screen.
import type { ResultatVerification } from "../../../data";

/** "2026-12-01T21:56:45.113Z" reads "2026-12-01 21:56:45". */
export function horodatageAffiche(horodatage: string): string {
  return horodatage.slice(0, 19).replace("T", " ");
}

export function empreinteCourte(empreinte: string): string {
  return empreinte.slice(0, 10);
}

export function messageVerification(resultat: ResultatVerification): string {
  return resultat.intact ? `Chaîne SHA-256 intacte (${resultat.total} entrées).` : `Anomalie détectée à l'index ${resultat.anomalieIndex ?? 0}.`;
}
