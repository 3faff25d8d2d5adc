// Saving a file the interface produced: into Documents through the host, else as a browser download.
import { nomDossierApplication } from "./dossier";
import { hotePresent, invoquer, texteErreur } from "./hote";
import { telechargerDansNavigateur } from "./telechargement";

export interface ResultatEnregistrement {
  ok: boolean;
  /** The written path with the host, the file name in a browser; absent on failure. */
  chemin?: string;
  /** French text ready for the status line. */
  message: string;
}

export async function enregistrerFichier(
  nomFichier: string,
  typeMime: string,
  contenuBase64: string,
  ouvrirApres = false,
): Promise<ResultatEnregistrement> {
  if (hotePresent()) {
    const reponse = await invoquer("enregistrer_fichier_local", {
      dossierApp: nomDossierApplication(),
      nomFichier,
      contenuBase64,
      ouvrirApres,
    });
    if (!reponse.ok) return { ok: false, message: `Échec d'enregistrement local : ${reponse.erreur}` };
    const chemin = reponse.valeur ?? "";
    return { ok: true, chemin, message: `Fichier enregistré dans : ${chemin}` };
  }
  try {
    telechargerDansNavigateur(nomFichier, typeMime, contenuBase64);
    return { ok: true, chemin: nomFichier, message: `Fichier « ${nomFichier} » téléchargé.` };
  } catch (erreur) {
    return { ok: false, message: `Échec du téléchargement : ${texteErreur(erreur)}` };
  }
}

/** Saves without opening, so the user can hand the file on from where it landed. */
export async function partagerFichier(
  nomFichier: string,
  typeMime: string,
  contenuBase64: string,
): Promise<ResultatEnregistrement> {
  const resultat = await enregistrerFichier(nomFichier, typeMime, contenuBase64, false);
  if (!resultat.ok) return resultat;
  return { ...resultat, message: `Fichier prêt à partager : ${resultat.chemin || nomFichier}` };
}
