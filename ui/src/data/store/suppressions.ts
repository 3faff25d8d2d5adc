// The deletion-marker list as other devices exchange it.

import { TABLES_FICHES } from "../catalogue/catalogue";
import { INCONNU, type Base } from "./base";
import { journaliser } from "./ecriture-journalisee";
import { versionComparee, type Enregistrement } from "./enregistrement";
import { ecrireFichesEtMarqueurs } from "./fiches-et-marqueurs";
import { CLE_MARQUEURS, clePaire, lireListeMarqueurs, marqueurCouvre, marqueurRetenu, type MarqueurSuppression } from "./marqueurs";
import { TABLE_META } from "./schema";

export async function readMarkers(base: Base): Promise<MarqueurSuppression[]> {
  return base.lire([TABLE_META], async (tx) => {
    const entree = (await tx.objectStore(TABLE_META).get(CLE_MARQUEURS)) as { valeur?: unknown } | undefined;
    return lireListeMarqueurs(entree?.valeur);
  });
}

/** Merges markers into the list, but for the records still stored here (those keep no marker). */
export async function mergeMarkers(base: Base, marqueurs: readonly unknown[]): Promise<MarqueurSuppression[]> {
  return base.ecrire([TABLE_META, ...TABLES_FICHES], async (tx) => lireListeMarqueurs(await ecrireFichesEtMarqueurs(tx, { marqueurs })));
}

/**
 * Applies markers received from another device: deletes the module records whose version the
 * deletion covers, keeps those changed here since (and no marker for them), and journals the
 * deletions. Returns the number deleted.
 */
export async function applyMarkers(base: Base, marqueurs: readonly unknown[], utilisateur: string): Promise<number> {
  if (!Array.isArray(marqueurs) || marqueurs.length === 0) return 0;
  const recus = lireListeMarqueurs(marqueurs);
  const cibles = new Map<string, MarqueurSuppression>();
  for (const marqueur of recus) {
    if (!TABLES_FICHES.includes(marqueur.table) || marqueur.id === "") continue;
    const cle = clePaire(marqueur);
    const avant = cibles.get(cle);
    cibles.set(cle, avant ? marqueurRetenu(avant, marqueur) : marqueur);
  }
  const candidats = [...cibles.values()];
  const { resultat } = await journaliser<typeof candidats, number>(base, {
    tables: [...new Set(candidats.map((c) => c.table))],
    etatPresume: INCONNU,
    lireEtat: async (tx) => {
      const fiches = await Promise.all(candidats.map(({ table, id }) => tx.objectStore(table).get(id) as Promise<Enregistrement | undefined>));
      return candidats.filter((marqueur, i) => {
        const fiche = fiches[i];
        return fiche !== undefined && marqueurCouvre(marqueur, versionComparee(fiche.version_enregistrement));
      });
    },
    memeEtat: (a, b) => a.length === b.length && a.every((c, i) => c === b[i]),
    planifier: (presents) => ({
      resultat: presents.length,
      entree:
        presents.length > 0
          ? { utilisateur, action: "SYNC_TOMBSTONES", cible: "sync_locale", details: `nb=${presents.length}` }
          : undefined,
      ecrire: (tx) => ecrireFichesEtMarqueurs(tx, { retraits: presents.map(({ table, id }) => ({ table, id })), marqueurs: recus }),
    }),
  });
  return resultat;
}
