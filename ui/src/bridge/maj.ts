// Wrappers of the two update commands: the host fetches the signed manifest and downloads, checks
// and starts the installer; a plain browser can do neither.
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
