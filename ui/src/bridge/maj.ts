// Wrappers of the update commands: the host fetches the signed manifest and downloads, checks and
// starts the installer, tells how far its download is and cancels it; a plain browser can do none.
import { hotePresent, invoquer } from "./hote";
import { booleenOu, nombreOu, objetDepuisJson, REPONSE_ILLISIBLE, texteOu } from "./lecture";

/** HTTP answer of the manifest endpoint; status 0 means no answer, with the reason in error. */
export interface ReponseManifeste {
  status: number;
  body: string;
  error: string;
  /** The host refused the address or one of its redirects: the check ends on `error`, nothing else is tried. */
  refusee?: boolean;
}

export interface ResultatTelechargementMaj {
  ok: boolean;
  /** Path of the installer that was started. */
  path?: string;
  /** Its SHA-256 digest in lower-case hexadecimal. */
  sha256?: string;
  message: string;
}

export const MESSAGE_SUPPORT_NATIF_INDISPONIBLE = "Support natif indisponible.";

/** Undefined without a host: the caller then tries the address itself or reports the service unavailable. */
export async function lireManifesteMaj(url: string): Promise<ReponseManifeste | undefined> {
  if (!hotePresent()) return undefined;
  const reponse = await invoquer("verifier_manifeste_maj_http", { url });
  if (!reponse.ok) return { status: 0, body: "", error: reponse.erreur, refusee: true };
  const objet = objetDepuisJson(reponse.valeur);
  if (!objet) return { status: 0, body: "", error: REPONSE_ILLISIBLE };
  return {
    status: nombreOu(objet, "status", 0),
    body: texteOu(objet, "body", ""),
    error: texteOu(objet, "error", ""),
  };
}

/** `tailleOctets`: the size the manifest announced (the host stops a larger download), 0 when none. */
export async function telechargerEtLancerMaj(
  url: string,
  nomFichier: string,
  sha256Attendu: string,
  tailleOctets: number,
): Promise<ResultatTelechargementMaj> {
  if (!hotePresent()) return { ok: false, message: MESSAGE_SUPPORT_NATIF_INDISPONIBLE };
  const reponse = await invoquer("telecharger_et_lancer_maj_exe", { url, nomFichier, sha256Attendu, tailleOctets });
  if (!reponse.ok) return { ok: false, message: reponse.erreur };
  const objet = objetDepuisJson(reponse.valeur);
  if (!objet) return { ok: false, message: REPONSE_ILLISIBLE };
  return {
    ok: booleenOu(objet, "ok", false),
    path: texteOu(objet, "path", ""),
    sha256: texteOu(objet, "sha256", ""),
    message: texteOu(objet, "message", ""),
  };
}

/** The installer download the host runs: the bytes received so far and the size announced (0: none). */
export interface EtatTelechargementMaj {
  enCours: boolean;
  octetsRecus: number;
  octetsAnnonces: number;
}

/** Undefined without a host or with an answer that cannot be read: the progress then stays as it was. */
export async function etatTelechargementMaj(): Promise<EtatTelechargementMaj | undefined> {
  if (!hotePresent()) return undefined;
  const reponse = await invoquer("etat_telechargement_maj");
  const objet = reponse.ok ? objetDepuisJson(reponse.valeur) : undefined;
  if (!objet) return undefined;
  return {
    enCours: booleenOu(objet, "enCours", false),
    octetsRecus: nombreOu(objet, "octetsRecus", 0),
    octetsAnnonces: nombreOu(objet, "octetsAnnonces", 0),
  };
}

/** Asks the host to stop the running download; the download itself then answers that it was cancelled. */
export async function annulerTelechargementMaj(): Promise<{ ok: boolean; message: string }> {
  if (!hotePresent()) return { ok: false, message: MESSAGE_SUPPORT_NATIF_INDISPONIBLE };
  const reponse = await invoquer("annuler_telechargement_maj");
  return reponse.ok ? { ok: true, message: "" } : { ok: false, message: reponse.erreur };
}
