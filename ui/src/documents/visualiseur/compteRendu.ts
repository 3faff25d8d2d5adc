// The line a screen shows after a print or a PDF save: the operation's own message (the file the
// host actually wrote, a refusal), else the screen's words for a success, else the fixed words for
// a failure; a thrown error is reported with its reason.
import type { ResultatDocument } from "../types";

export type GenreAction = "impression" | "pdf";

const ECHEC: Readonly<Record<GenreAction, string>> = { impression: "Impression impossible.", pdf: "Échec de l'export PDF." };
const ERREUR: Readonly<Record<GenreAction, string>> = { impression: "Erreur impression : ", pdf: "Erreur export PDF : " };

export interface Replis {
  /** Said after a success that brought no message. */
  succes: string;
  /** Added to a success's own message, before its full stop, as the orientation on the module screen. */
  suffixe?: string;
}

function avecSuffixe(message: string, suffixe: string | undefined): string {
  if (!suffixe) return message;
  return message.endsWith(".") ? `${message.slice(0, -1)}${suffixe}.` : `${message}${suffixe}`;
}

const texteErreur = (erreur: unknown): string => (erreur instanceof Error ? erreur.message : String(erreur));

/** The action runs before the first wait, so a print stays inside the press that asked for it. */
export async function compteRendu(
  genre: GenreAction,
  action: () => ResultatDocument | Promise<ResultatDocument>,
  replis: Replis,
): Promise<ResultatDocument> {
  try {
    const resultat = await action();
    if (!resultat.ok) return { ok: false, message: resultat.message || ECHEC[genre] };
    const message = resultat.message ? avecSuffixe(resultat.message, replis.suffixe) : replis.succes;
    return { ok: true, message: resultat.avertissement ? `${message} ${resultat.avertissement}` : message };
  } catch (erreur) {
    return { ok: false, message: `${ERREUR[genre]}${texteErreur(erreur)}` };
  }
}
