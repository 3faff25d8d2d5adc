// The sample records: loaded and cleared as a set, never touching the user's own records.

import { appliquerCalculs } from "../catalogue/calculs";
import { CATALOGUE, TABLES_MODULES } from "../catalogue/catalogue";
import { INCONNU, type Base } from "./base";
import { journaliser } from "./ecriture-journalisee";
import type { Enregistrement } from "./enregistrement";
import { ecrireFichesEtMarqueurs, type Place } from "./fiches-et-marqueurs";

const EXEMPLES = CATALOGUE.flatMap((module) =>
  module.exemples.map((valeurs, rang) => ({ module, valeurs, table: module.table, id: `ex-${module.id}-${rang + 1}` })),
);

const memesPlaces = (a: readonly Place[], b: readonly Place[]) =>
  a.length === b.length && a.every((p, i) => p.table === b[i]?.table && p.id === b[i]?.id);

/** Creates the samples that are missing; returns the number created. */
export async function loadSamples(base: Base, utilisateur: string): Promise<number> {
  const { resultat } = await journaliser<Place[], number>(base, {
    tables: [...TABLES_MODULES],
    etatPresume: INCONNU,
    lireEtat: async (tx) => {
      const cles = await Promise.all(EXEMPLES.map(({ table, id }) => tx.objectStore(table).getKey(id)));
      return EXEMPLES.filter((_, i) => cles[i] === undefined);
    },
    memeEtat: memesPlaces,
    planifier: (manquants, maintenant) => {
      const aCreer = EXEMPLES.filter((e) => manquants.some((m) => m.table === e.table && m.id === e.id));
      const enregistrements = aCreer.map(({ module, valeurs, table, id }) => ({
        table,
        enregistrement: {
          ...appliquerCalculs(module, valeurs),
          id,
          op_uuid: `op-${id}`,
          version_enregistrement: 1,
          cree_le: maintenant,
          modifie_le: maintenant,
          est_exemple: true,
          est_formation: false,
        } satisfies Enregistrement,
      }));
      return {
        resultat: enregistrements.length,
        entree: { utilisateur, action: "GENERATION_EXEMPLES", cible: "tous_modules", details: `nb=${enregistrements.length}` },
        ecrire: (tx) => ecrireFichesEtMarqueurs(tx, { mises: enregistrements.map(({ table, enregistrement }) => ({ table, fiche: enregistrement })) }),
      };
    },
  });
  return resultat;
}

/** Deletes every record whose `est_exemple` is exactly true, without deletion markers; returns the number deleted. */
export async function clearSamples(base: Base, utilisateur: string): Promise<number> {
  const { resultat } = await journaliser<Place[], number>(base, {
    tables: [...TABLES_MODULES],
    etatPresume: INCONNU,
    lireEtat: async (tx) => {
      const tables = await Promise.all(TABLES_MODULES.map((table) => tx.objectStore(table).getAll() as Promise<Enregistrement[]>));
      return tables.flatMap((enregistrements, i) =>
        enregistrements.filter((e) => e.est_exemple === true).map((e) => ({ table: TABLES_MODULES[i] as string, id: e.id })),
      );
    },
    memeEtat: memesPlaces,
    planifier: (exemples) => ({
      resultat: exemples.length,
      entree: { utilisateur, action: "EFFACEMENT_EXEMPLES", cible: "tous_modules", details: `nb=${exemples.length}` },
      ecrire: (tx) => Promise.all(exemples.map(({ table, id }) => tx.objectStore(table).delete(id))),
    }),
  });
  return resultat;
}
