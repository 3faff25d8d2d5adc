// The deletion-marker list as other devices exchange it.

import { TABLES_MODULES } from "../catalogue/catalogue";
import { Perime, type Base } from "./base";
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
    return fusion;
  });
}

/**
 * Applies markers received from another device: deletes the module records they name,
 * keeps every marker in the list, and journals the deletions. Returns the number deleted.
 */
export async function applyMarkers(base: Base, marqueurs: readonly unknown[], utilisateur: string): Promise<number> {
  if (!Array.isArray(marqueurs) || marqueurs.length === 0) return 0;
  const recus = lireListeMarqueurs(marqueurs);
  const aAppliquer = recus.filter((m) => TABLES_MODULES.includes(m.table) && m.id !== "");
  const tables = [...new Set(aAppliquer.map((m) => m.table))];
  return base.journaliser(tables, async (tx) => {
    const presents = new Map<string, { table: string; id: string }>();
    for (const { table, id } of aAppliquer) {
      if ((await tx.objectStore(table).getKey(id)) !== undefined) presents.set(JSON.stringify([table, id]), { table, id });
    }
    const nombre = presents.size;
    return {
      resultat: nombre,
      entree: nombre > 0 ? { utilisateur, action: "SYNC_TOMBSTONES", cible: "sync_locale", details: `nb=${nombre}` } : undefined,
      ecrire: async (txe) => {
        for (const { table, id } of presents.values()) {
          if ((await txe.objectStore(table).getKey(id)) === undefined) throw new Perime();
        }
        await Promise.all([...presents.values()].map(({ table, id }) => txe.objectStore(table).delete(id)));
        await ecrireMarqueurs(txe, fusionnerMarqueurs(await lireMarqueursStockes(txe), recus));
      },
    };
  });
}
