// The deletion-marker list as other devices exchange it.

import { TABLES_MODULES } from "../catalogue/catalogue";
import { INCONNU, type Base } from "./base";
import { journaliser } from "./ecriture-journalisee";
import { ecrireMarqueurs, lireMarqueursStockes } from "./ecritures";
import { CLE_MARQUEURS, fusionnerMarqueurs, lireListeMarqueurs, type MarqueurSuppression } from "./marqueurs";
import { TABLE_META } from "./schema";

export async function readMarkers(base: Base): Promise<MarqueurSuppression[]> {
  return base.lire([TABLE_META], async (tx) => {
    const entree = (await tx.objectStore(TABLE_META).get(CLE_MARQUEURS)) as { valeur?: unknown } | undefined;
    return lireListeMarqueurs(entree?.valeur);
  });
}

export async function mergeMarkers(base: Base, marqueurs: readonly unknown[]): Promise<MarqueurSuppression[]> {
  return base.ecrire([TABLE_META], async (tx) => {
    const fusion = fusionnerMarqueurs(await lireMarqueursStockes(tx), marqueurs);
    await ecrireMarqueurs(tx, fusion);
    return lireListeMarqueurs(fusion);
  });
}

/**
 * Applies markers received from another device: deletes the module records they name,
 * keeps every marker in the list, and journals the deletions. Returns the number deleted.
 */
export async function applyMarkers(base: Base, marqueurs: readonly unknown[], utilisateur: string): Promise<number> {
  if (!Array.isArray(marqueurs) || marqueurs.length === 0) return 0;
  const recus = lireListeMarqueurs(marqueurs);
  const cibles = new Map<string, { table: string; id: string }>();
  for (const { table, id } of recus) {
    if (TABLES_MODULES.includes(table) && id !== "") cibles.set(JSON.stringify([table, id]), { table, id });
  }
  const candidats = [...cibles.values()];
  const { resultat } = await journaliser<typeof candidats, number>(base, {
    tables: [...new Set(candidats.map((c) => c.table))],
    etatPresume: INCONNU,
    lireEtat: async (tx) => {
      const cles = await Promise.all(candidats.map(({ table, id }) => tx.objectStore(table).getKey(id)));
      return candidats.filter((_, i) => cles[i] !== undefined);
    },
    memeEtat: (a, b) => a.length === b.length && a.every((c, i) => c === b[i]),
    planifier: (presents) => ({
      resultat: presents.length,
      entree:
        presents.length > 0
          ? { utilisateur, action: "SYNC_TOMBSTONES", cible: "sync_locale", details: `nb=${presents.length}` }
          : undefined,
      ecrire: async (tx) => {
        const [liste] = await Promise.all([
          lireMarqueursStockes(tx),
          ...presents.map(({ table, id }) => tx.objectStore(table).delete(id)),
        ]);
        await ecrireMarqueurs(tx, fusionnerMarqueurs(liste, recus));
      },
    }),
  });
  return resultat;
}
