// How journal entries and the verification read on the journal screen.
import type { ResultatVerification } from "../../../data";
import { nombreEntier } from "../accueil/nombres";

export function empreinteCourte(empreinte: string): string {
  return empreinte.slice(0, 10);
}

export function messageVerification(resultat: ResultatVerification): string {
  return resultat.intact ? `Chaîne SHA-256 intacte (${resultat.total} entrées).` : `Anomalie détectée à l'index ${resultat.anomalieIndex ?? 0}.`;
}

export function messageProgression(lues: number, total: number): string {
  return `Vérification… ${nombreEntier(lues)} / ${nombreEntier(total)}`;
}
