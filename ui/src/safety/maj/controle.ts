// One check for a newer version: each manifest address in turn, through the host when it answers,
// else straight from the page; the first readable manifest decides.
import type { MagasinTexte } from "../../data";
import type { ReponseManifeste } from "../../bridge";
import { lireManifeste, type Manifeste } from "./manifeste";
import { CLE_DERNIERE_VERIFICATION } from "./preferencesMaj";
import { verifierManifeste } from "./verification";
import { comparerVersions } from "./version";

export const DELAI_DIRECT_MS = 12_000;

export const MESSAGE_HORS_LIGNE =
  "Connexion Internet indisponible pour le moment. Vous pouvez continuer à travailler normalement sans Internet et réessayer plus tard.";
export const MESSAGE_REFUS_SECURITE = "Mise à jour refusée par le contrôle de sécurité.";

export interface ResultatControle {
  ok: boolean;
  miseAJourDisponible: boolean;
  versionActuelle: string;
  derniereVersion?: string;
  manifeste?: Manifeste;
  message: string;
}

export interface DependancesControle {
  urls: readonly string[];
  versionActuelle: string;
  cles: readonly string[];
  preferences: MagasinTexte;
  /** The host's fetch; undefined when there is no host. */
  lireParHote: (url: string) => Promise<ReponseManifeste | undefined>;
  /** The page's own fetch, for when the host gave no answer. */
  lireDirect: (url: string) => Promise<{ status: number; body: string }>;
  maintenant: () => number;
}

/** GET with the JSON media type, given up after 12 seconds; a network failure is status 0. */
export async function lectureDirecte(url: string, requete: typeof fetch = fetch): Promise<{ status: number; body: string }> {
  const abandon = new AbortController();
  const minuterie = setTimeout(() => abandon.abort(), DELAI_DIRECT_MS);
  try {
    const reponse = await requete(url, { method: "GET", headers: { Accept: "application/json" }, signal: abandon.signal });
    return { status: reponse.status, body: await reponse.text() };
  } catch {
    return { status: 0, body: "" };
  } finally {
    clearTimeout(minuterie);
  }
}

async function lireReponse(url: string, d: DependancesControle): Promise<ReponseManifeste> {
  const parHote = await d.lireParHote(url);
  // A destination the host refused is not tried again from the page, which checks no redirect.
  if (parHote && (parHote.status > 0 || parHote.refusee)) return parHote;
  return { ...(await d.lireDirect(url)), error: "" };
}

export async function controlerMiseAJour(d: DependancesControle): Promise<ResultatControle> {
  const actuelle = d.versionActuelle;
  const base = { versionActuelle: actuelle };
  // The host received an answer and set it aside (too large): its reason says more than "offline".
  let raisonHote: string | undefined;
  for (const url of d.urls) {
    const { status, body, error, refusee } = await lireReponse(url, d);
    if (refusee) return { ...base, ok: false, miseAJourDisponible: false, message: error };
    if (error.trim() !== "") raisonHote ??= error.trim();
    if (status < 200 || status > 299 || body.trim() === "") continue;
    const manifeste = lireManifeste(body);
    if (!manifeste) continue;
    d.preferences.ecrire(CLE_DERNIERE_VERIFICATION, String(d.maintenant()));
    const derniere = manifeste.latest_version;
    if (!manifeste.ok || derniere === undefined) {
      return { ...base, ok: true, miseAJourDisponible: false, message: manifeste.message ?? `Vous utilisez déjà la dernière version certifiée (${actuelle}).` };
    }
    if (comparerVersions(derniere, actuelle) <= 0) {
      return {
        ...base,
        ok: true,
        miseAJourDisponible: false,
        derniereVersion: derniere,
        message: `Votre application est à jour (version ${actuelle}). Vos données restent 100 % hors ligne.`,
      };
    }
    const verification = await verifierManifeste(manifeste, d.cles);
    if (!verification.valide) {
      return { ...base, ok: false, miseAJourDisponible: false, derniereVersion: derniere, message: verification.raison || MESSAGE_REFUS_SECURITE };
    }
    return {
      ...base,
      ok: true,
      miseAJourDisponible: true,
      derniereVersion: derniere,
      manifeste,
      message: `Nouvelle version ${derniere} disponible et vérifiée. Vos adhérents, abonnements, séances, machines et votre caisse seront conservés en totalité.`,
    };
  }
  return { ...base, ok: false, miseAJourDisponible: false, message: raisonHote ?? MESSAGE_HORS_LIGNE };
}
