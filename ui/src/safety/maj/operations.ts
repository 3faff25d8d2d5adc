// The update flow wired to this application: its identity, the maker's site, the host and the store.
import { annulerTelechargementMaj, etatTelechargementMaj, lireManifesteMaj, plateforme, telechargerEtLancerMaj } from "../../bridge";
import { CONFIG } from "../../config";
import type { MagasinTexte, Resultat, Store } from "../../data";
import { IDENTITE } from "../../identite";
import { slugProduit, urlsManifeste } from "./adresses";
import { controlerMiseAJour, lectureDirecte, type ResultatControle } from "./controle";
import { installerMiseAJour, type Progression, type ResultatInstallation } from "./installation";
import type { Manifeste } from "./manifeste";

const SLUG = slugProduit(IDENTITE.identifiantPaquet);

export function verifierMisesAJour(preferences: MagasinTexte): Promise<ResultatControle> {
  return controlerMiseAJour({
    urls: urlsManifeste({ domaine: CONFIG.domaineEditeur, slug: SLUG, version: IDENTITE.version, plateforme: plateforme() }),
    versionActuelle: IDENTITE.version,
    cles: IDENTITE.clesPubliquesBase64Url,
    preferences,
    lireParHote: lireManifesteMaj,
    lireDirect: (url) => lectureDirecte(url),
    maintenant: () => Date.now(),
  });
}

export function installer(
  manifeste: Manifeste,
  store: Resultat<Store>,
  utilisateur: string,
  progression: (p: Progression) => void,
): Promise<ResultatInstallation> {
  return installerMiseAJour(manifeste, {
    cles: IDENTITE.clesPubliquesBase64Url,
    slug: SLUG,
    plateforme: plateforme(),
    versionActuelle: IDENTITE.version,
    utilisateur,
    sauvegarder: async (qui) => (store.ok ? store.valeur.sauvegarderAvantMiseAJour(qui, IDENTITE.version, IDENTITE.identifiantPaquet) : store),
    telecharger: telechargerEtLancerMaj,
    journaliser: async (qui, action, cible, details) => (store.ok ? store.valeur.append(qui, action, cible, details) : store),
    progression,
    etatTelechargement: etatTelechargementMaj,
    maintenant: () => Date.now(),
  });
}

/** Stops the running download; the install then answers with a failure, its partial file gone. */
export const annulerInstallation = (): Promise<{ ok: boolean; message: string }> => annulerTelechargementMaj();
