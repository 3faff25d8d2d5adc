// The sample records: loaded and cleared as a set, never touching the user's own records.

import { appliquerCalculs } from "../catalogue/calculs";
import { CATALOGUE, TABLES_MODULES } from "../catalogue/catalogue";
import { Perime, type Base } from "./base";
import type { Enregistrement } from "./enregistrement";

/** Creates the samples that are missing; returns the number created. */
export function loadSamples(base: Base, utilisateur: string): Promise<number> {
  return base.journaliser([...TABLES_MODULES], async (tx) => {
    const maintenant = base.horloge().toISOString();
    const aCreer: { table: string; enregistrement: Enregistrement }[] = [];
    for (const module of CATALOGUE) {
      for (const [rang, exemple] of module.exemples.entries()) {
        const id = `ex-${module.id}-${rang + 1}`;
        if ((await tx.objectStore(module.table).getKey(id)) !== undefined) continue;
        const enregistrement: Enregistrement = {
          ...appliquerCalculs(module, exemple),
          id,
          op_uuid: `op-${id}`,
          version_enregistrement: 1,
          cree_le: maintenant,
          modifie_le: maintenant,
          est_exemple: true,
          est_formation: false,
        };
        aCreer.push({ table: module.table, enregistrement });
      }
    }
    return {
      resultat: aCreer.length,
      entree: { utilisateur, action: "GENERATION_EXEMPLES", cible: "tous_modules", details: `nb=${aCreer.length}` },
      ecrire: async (txe) => {
        for (const { table, enregistrement } of aCreer) {
          if ((await txe.objectStore(table).getKey(enregistrement.id)) !== undefined) throw new Perime();
          await txe.objectStore(table).put(enregistrement);
        }
      },
    };
  });
}

/** Deletes every record whose `est_exemple` is exactly true, without deletion markers; returns the number deleted. */
export function clearSamples(base: Base, utilisateur: string): Promise<number> {
  return base.journaliser([...TABLES_MODULES], async (tx) => {
    const aSupprimer: { table: string; id: string }[] = [];
    for (const table of TABLES_MODULES) {
      for (const enregistrement of (await tx.objectStore(table).getAll()) as Enregistrement[]) {
        if (enregistrement.est_exemple === true) aSupprimer.push({ table, id: enregistrement.id });
      }
    }
    return {
      resultat: aSupprimer.length,
      entree: { utilisateur, action: "EFFACEMENT_EXEMPLES", cible: "tous_modules", details: `nb=${aSupprimer.length}` },
      ecrire: async (txe) => {
        for (const { table, id } of aSupprimer) {
          const actuel = (await txe.objectStore(table).get(id)) as Enregistrement | undefined;
          if (actuel?.est_exemple !== true) throw new Perime();
          await txe.objectStore(table).delete(id);
        }
      },
    };
  });
}
