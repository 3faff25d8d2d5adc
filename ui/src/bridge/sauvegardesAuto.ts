// Wrappers of the commands of the automatic backups' folder. A plain browser has no Documents
// folder to write into without asking: there every call fails with the reason.
import { hotePresent, invoquer } from "./hote";
import { REPONSE_ILLISIBLE } from "./lecture";

export const MESSAGE_SANS_HOTE_SAUVEGARDE_AUTO = "les sauvegardes automatiques s'écrivent seulement depuis l'application de bureau";

export type ResultatDossierSauvegardes<T> = { ok: true; valeur: T } | { ok: false; message: string };

const sansHote = { ok: false, message: MESSAGE_SANS_HOTE_SAUVEGARDE_AUTO } as const;

/** Writes the backup's text under its name; the written path. */
export async function ecrireSauvegardeAuto(nomFichier: string, contenu: string): Promise<ResultatDossierSauvegardes<string>> {
  if (!hotePresent()) return sansHote;
  const reponse = await invoquer("enregistrer_sauvegarde_auto", { nomFichier, contenu });
  return reponse.ok ? { ok: true, valeur: reponse.valeur ?? "" } : { ok: false, message: `Échec d'enregistrement local : ${reponse.erreur}` };
}

/** The names of the automatic backups the folder holds. */
export async function listerSauvegardesAuto(): Promise<ResultatDossierSauvegardes<string[]>> {
  if (!hotePresent()) return sansHote;
  const reponse = await invoquer("lister_sauvegardes_auto");
  if (!reponse.ok) return { ok: false, message: reponse.erreur };
  let noms: unknown;
  try {
    noms = JSON.parse(reponse.valeur ?? "");
  } catch {
    noms = undefined;
  }
  return Array.isArray(noms) && noms.every((n) => typeof n === "string") ? { ok: true, valeur: noms } : { ok: false, message: REPONSE_ILLISIBLE };
}

export async function supprimerSauvegardeAuto(nomFichier: string): Promise<ResultatDossierSauvegardes<void>> {
  if (!hotePresent()) return sansHote;
  const reponse = await invoquer("supprimer_sauvegarde_auto", { nomFichier });
  return reponse.ok ? { ok: true, valeur: undefined } : { ok: false, message: reponse.erreur };
}
