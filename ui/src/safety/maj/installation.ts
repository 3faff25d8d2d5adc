// Installing a verified update: the manifest checked again, every record copied aside, then the
// host downloads, checks and starts the installer. Each step reports where it stands.
import type { ResultatTelechargementMaj } from "../../bridge";
import type { Resultat } from "../../data";
import { empreinteNormalisee, type Manifeste } from "./manifeste";
import { verifierManifeste } from "./verification";

export const MESSAGE_SIGNATURE_INVALIDE = "Signature du manifeste invalide.";

export interface Progression {
  pourcent: number;
  recuMo?: number;
  totalMo?: number;
  etape: string;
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
}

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

/** A Linux host never speaks of Windows; elsewhere the message names the installer's home system. */
export const messageEchecInstallation = (plateforme: string, message: string): string =>
  plateforme === "linux" ? `Échec de la mise à jour : ${message}` : `Échec de la mise à jour Windows : ${message}`;

export async function installerMiseAJour(manifeste: Manifeste, d: DependancesInstallation): Promise<ResultatInstallation> {
  const verification = await verifierManifeste(manifeste, d.cles);
  if (!verification.valide) return { ok: false, message: verification.raison || MESSAGE_SIGNATURE_INVALIDE };

  const totalMo = manifeste.size_bytes !== undefined && manifeste.size_bytes > 0 ? enMo(manifeste.size_bytes) : undefined;
  const signaler = (pourcent: number, etape: string) =>
    d.progression(totalMo === undefined ? { pourcent, etape } : { pourcent, etape, totalMo, recuMo: Math.round((totalMo * pourcent) / 10) / 10 });

  signaler(2, "Sauvegarde locale préventive de vos fiches avant la mise à jour…");
  const sauvegarde = await d.sauvegarder(d.utilisateur);
  if (!sauvegarde.ok) return { ok: false, message: sauvegarde.message };

  signaler(5, "Téléchargement sécurisé de la mise à jour…");
  const empreinte = empreinteNormalisee(manifeste);
  const version = manifeste.latest_version ?? "";
  signaler(20, "Téléchargement en cours (20 %)…");
  const telechargement = await d.telecharger(manifeste.download_url ?? "", nomInstalleur(manifeste, d.slug), empreinte, tailleAnnoncee(manifeste));
  if (!telechargement.ok) return { ok: false, message: messageEchecInstallation(d.plateforme, telechargement.message) };
  signaler(100, "Téléchargement en cours (100 %)…");

  await d.journaliser(d.utilisateur, "INSTALLATION_MAJ_VERIFIEE", version, empreinte.slice(0, 16));
  return telechargement.path ? { ok: true, cheminLocal: telechargement.path, message: telechargement.message } : { ok: true, message: telechargement.message };
}
