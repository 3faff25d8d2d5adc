// A Wi-Fi server in memory standing for the main device's, for tests: each route answers what
// the test sets, and every request is recorded.
import type { Recuperer } from "./appels";

export interface RequeteEnregistree {
  chemin: string;
  methode: string;
  entetes: Record<string, string>;
  corps: Record<string, unknown> | null;
  cache: RequestCache | undefined;
}

/** An answer, or "reseau" for a request that never reaches the server. */
export type Reponse = { statut: number; corps: unknown; type?: string; etag?: string } | "reseau";

export type Gestionnaire = (requete: RequeteEnregistree) => Reponse;

export function serveurDeTest(gestionnaire: Gestionnaire) {
  const requetes: RequeteEnregistree[] = [];
  let courant = gestionnaire;
  const recuperer: Recuperer = async (adresse, init) => {
    const url = new URL(String(adresse), "http://127.0.0.1:47820");
    const requete: RequeteEnregistree = {
      chemin: url.pathname + url.search,
      methode: init?.method ?? "GET",
      entetes: { ...(init?.headers as Record<string, string> | undefined) },
      corps: typeof init?.body === "string" ? (JSON.parse(init.body) as Record<string, unknown>) : null,
      cache: init?.cache,
    };
    requetes.push(requete);
    const reponse = courant(requete);
    if (reponse === "reseau") throw new TypeError("Failed to fetch");
    const sansCorps = reponse.statut === 304;
    return new Response(sansCorps ? null : typeof reponse.corps === "string" ? reponse.corps : JSON.stringify(reponse.corps), {
      status: reponse.statut,
      headers: { "Content-Type": reponse.type ?? "application/json; charset=utf-8", ...(reponse.etag ? { ETag: reponse.etag } : {}) },
    });
  };
  return {
    recuperer,
    requetes,
    repondre(nouveau: Gestionnaire) {
      courant = nouveau;
    },
    vers: (chemin: string) => requetes.filter((r) => r.chemin.startsWith(chemin)),
  };
}

/** Timers run by hand: `avancer` moves the clock and fires every period that elapsed. */
export function minuteriesDeTest(debut = Date.UTC(2026, 0, 5, 9)) {
  let maintenant = debut;
  const taches = new Set<{ action: () => void; periode: number; prochain: number }>();
  return {
    maintenant: () => maintenant,
    repeter(action: () => void, periode: number) {
      const tache = { action, periode, prochain: maintenant + periode };
      taches.add(tache);
      return () => void taches.delete(tache);
    },
    avancer(ms: number) {
      const fin = maintenant + ms;
      for (;;) {
        const prochaine = [...taches].filter((t) => t.prochain <= fin).sort((a, b) => a.prochain - b.prochain)[0];
        if (!prochaine) break;
        maintenant = prochaine.prochain;
        prochaine.prochain += prochaine.periode;
        prochaine.action();
      }
      maintenant = fin;
    },
    actives: () => taches.size,
  };
}

/** Page events fired by hand. */
export function pageDeTest() {
  const ecouteurs = new Map<string, Array<() => void>>();
  let cachee = false;
  return {
    ecouter(evenement: string, action: () => void) {
      ecouteurs.set(evenement, [...(ecouteurs.get(evenement) ?? []), action]);
    },
    estCachee: () => cachee,
    emettre(evenement: string) {
      for (const action of ecouteurs.get(evenement) ?? []) action();
    },
    cacher(valeur: boolean) {
      cachee = valeur;
      for (const action of ecouteurs.get("visibilitychange") ?? []) action();
    },
  };
}
