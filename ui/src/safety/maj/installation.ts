// Installing a verified update: the manifest checked again, every record copied aside, then the
// host downloads, checks and starts the installer. Each step reports where it stands; during the
// download, what the host says it received, asked once a second.
import type { EtatTelechargementMaj, ResultatTelechargementMaj } from "../../bridge";
import type { Resultat } from "../../data";
import { empreinteNormalisee, type Manifeste } from "./manifeste";
import { verifierManifeste } from "./verification";

export const MESSAGE_SIGNATURE_INVALIDE = "Signature du manifeste invalide.";

export interface Progression {
  etape: string;
  /** The download runs (it may be cancelled). */
  telechargement: boolean;
  /** Share of the announced size received; absent when no size is known. */
  pourcent?: number;
  recuMo?: number;
  totalMo?: number;
  /** Whole seconds since the download began, told when no size is known. */
  ecouleS?: number;
}

export interface ResultatInstallation {
  ok: boolean;
  cheminLocal?: string;
  message: string;
}

export interface DependancesInstallation {
  cles: readonly string[];
  slug: string;
  /** The system the host runs on ("windows", "linux"), or "web" without a host. */
  plateforme: string;
  versionActuelle: string;
  utilisateur: string;
  sauvegarder: (utilisateur: string) => Promise<Resultat<{ totalFiches: number }>>;
  /** `tailleOctets`: the announced size, 0 when the manifest gives none the host can use. */
  telecharger: (url: string, nomFichier: string, sha256Attendu: string, tailleOctets: number) => Promise<ResultatTelechargementMaj>;
  journaliser: (utilisateur: string, action: string, cible: string, details: string) => Promise<Resultat<unknown>>;
  progression: (p: Progression) => void;
  /** The host's progress of the running download; undefined when it gives none. */
  etatTelechargement: () => Promise<EtatTelechargementMaj | undefined>;
  maintenant: () => number;
}

export const INTERVALLE_SUIVI_MS = 1000;
export const ETAPE_SAUVEGARDE = "Sauvegarde locale préventive de vos fiches avant la mise à jour…";
export const ETAPE_TELECHARGEMENT = "Téléchargement sécurisé de la mise à jour…";

const OCTETS_PAR_MO = 1_048_576;

/** Megabytes with one decimal, as the screen shows them. */
export const enMo = (octets: number): number => Math.round((octets / OCTETS_PAR_MO) * 10) / 10;

/** The installer's extension for the system the manifest was asked for; the host adds the same one. */
const EXTENSIONS_INSTALLEUR: Readonly<Record<string, string>> = { windows: "exe", linux: "run" };

export function nomInstalleur(manifeste: Manifeste, slug: string): string {
  if (manifeste.filename) return manifeste.filename;
  return `KELDRA_${slug}_v${manifeste.latest_version ?? ""}.${EXTENSIONS_INSTALLEUR[manifeste.platform ?? ""] ?? "apk"}`;
}

/** The size the host holds the download to: a whole positive number of bytes, else 0 (none). */
export const tailleAnnoncee = (manifeste: Manifeste): number =>
  manifeste.size_bytes !== undefined && Number.isSafeInteger(manifeste.size_bytes) && manifeste.size_bytes > 0 ? manifeste.size_bytes : 0;

/** Where the download stands, from the bytes received: a share of the announced size, else the time spent. */
export function progressionTelechargement(recus: number, annonces: number, ecouleMs: number): Progression {
  const base = { etape: ETAPE_TELECHARGEMENT, telechargement: true, recuMo: enMo(recus) };
  if (annonces > 0) return { ...base, pourcent: Math.min(100, Math.floor((recus * 100) / annonces)), totalMo: enMo(annonces) };
  return { ...base, ecouleS: Math.floor(Math.max(0, ecouleMs) / 1000) };
}

/** Follows the host's download once a second until the returned function is called. */
function suivreTelechargement(d: DependancesInstallation, annonces: number): () => void {
  const debut = d.maintenant();
  let fini = false;
  d.progression(progressionTelechargement(0, annonces, 0));
  const minuterie = setInterval(() => {
    void d.etatTelechargement().then((etat) => {
      if (fini || !etat?.enCours) return;
      d.progression(progressionTelechargement(etat.octetsRecus, etat.octetsAnnonces, d.maintenant() - debut));
    });
  }, INTERVALLE_SUIVI_MS);
  return () => {
    fini = true;
    clearInterval(minuterie);
  };
}

/** A Linux host never speaks of Windows; elsewhere the message names the installer's home system. */
export const messageEchecInstallation = (plateforme: string, message: string): string =>
  plateforme === "linux" ? `Échec de la mise à jour : ${message}` : `Échec de la mise à jour Windows : ${message}`;

export async function installerMiseAJour(manifeste: Manifeste, d: DependancesInstallation): Promise<ResultatInstallation> {
  const verification = await verifierManifeste(manifeste, d.cles);
  if (!verification.valide) return { ok: false, message: verification.raison || MESSAGE_SIGNATURE_INVALIDE };

  d.progression({ etape: ETAPE_SAUVEGARDE, telechargement: false });
  const sauvegarde = await d.sauvegarder(d.utilisateur);
  if (!sauvegarde.ok) return { ok: false, message: sauvegarde.message };

  const empreinte = empreinteNormalisee(manifeste);
  const version = manifeste.latest_version ?? "";
  const taille = tailleAnnoncee(manifeste);
  const arreterSuivi = suivreTelechargement(d, taille);
  let telechargement: ResultatTelechargementMaj;
  try {
    telechargement = await d.telecharger(manifeste.download_url ?? "", nomInstalleur(manifeste, d.slug), empreinte, taille);
  } finally {
    arreterSuivi();
  }
  if (!telechargement.ok) return { ok: false, message: messageEchecInstallation(d.plateforme, telechargement.message) };

  await d.journaliser(d.utilisateur, "INSTALLATION_MAJ_VERIFIEE", version, empreinte.slice(0, 16));
  return telechargement.path ? { ok: true, cheminLocal: telechargement.path, message: telechargement.message } : { ok: true, message: telechargement.message };
}
