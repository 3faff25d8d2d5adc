import { describe, expect, it } from "vitest";
import { appliquerMutations } from "../../collab/partage/mutationsTirees";
import { TABLES_MODULES } from "../catalogue/catalogue";
import { resoudreSurStocke, storeDeTest, valeur } from "../store-de-test";
import type { Store } from "./store";

const TABLE = "abonnes_salle_fitness";
// The first sample of the members' module, so that loading the samples writes it again.
const ID = "ex-module1-1";

/** Every (table, id) that has both a stored record and a deletion marker. */
async function paires(store: Store): Promise<string[]> {
  const marqueurs = valeur(await store.readMarkers());
  const trouvees: string[] = [];
  for (const table of TABLES_MODULES) {
    const ids = new Set(valeur(await store.lireTable(table)).map((f) => f.id));
    for (const m of marqueurs) if (m.table === table && ids.has(m.id)) trouvees.push(`${table}|${m.id}`);
  }
  return trouvees;
}

const recue = (version: number) => ({
  id: ID,
  op_uuid: `op-recue-${version}`,
  version_enregistrement: version,
  cree_le: "2026-01-01T00:00:00.000Z",
  modifie_le: "2026-01-02T00:00:00.000Z",
  est_exemple: false,
  est_formation: false,
  nom_client: "Revenue",
});

describe("une fiche stockée ne garde jamais son marqueur de suppression", () => {
  // Each path writes, in some way, the record that was deleted (version 2, marker version 2).
  it.each<[string, (store: Store) => Promise<unknown>]>([
    ["formulaire", async (store) => valeur(await store.upsert(TABLE, { id: ID, nom_client: "Recréée" }, "gerant"))],
    ["mode entraînement", async (store) => valeur(await store.upsert(TABLE, { id: ID, nom_client: "Essai" }, "eleve", true))],
    ["mutation Wi-Fi tirée", (store) => appliquerMutations(store, [{ type: "upsert", table: TABLE, op_uuid: "op-wifi", record: { id: ID, nom_client: "Tablette" } }])],
    ["fiches d'un paquet", async (store) => valeur(await store.synchronisation.stockerRecus(TABLE, [recue(3)]))],
    [
      "choix d'un conflit",
      async (store) => {
        valeur(await store.synchronisation.stockerRecus(TABLE, [recue(3)]));
        valeur(await resoudreSurStocke(store, TABLE, recue(4), 4, "CONFLIT_RESOLU_DISTANT", "gerant"));
      },
    ],
    ["restauration", async (store) => valeur(await store.restaurerSauvegarde({ tables: [{ table: TABLE, enregistrements: [recue(2)] }] }, "gerant"))],
    ["exemples rechargés", async (store) => valeur(await store.loadSamples("gerant"))],
    [
      "marqueur fusionné pour une fiche revenue",
      async (store) => {
        valeur(await store.synchronisation.stockerRecus(TABLE, [recue(3)]));
        valeur(await store.mergeMarkers([{ table: TABLE, id: ID, deleted_at: "t", deleted_by: "poste2", version_enregistrement: 2 }]));
      },
    ],
    [
      "marqueur reçu plus ancien que la fiche",
      async (store) => {
        valeur(await store.synchronisation.stockerRecus(TABLE, [recue(3)]));
        valeur(await store.applyMarkers([{ table: TABLE, id: ID, deleted_at: "t", deleted_by: "poste2", version_enregistrement: 2 }], "gerant"));
      },
    ],
  ])("%s", async (_chemin, ecrire) => {
    const { store } = await storeDeTest();
    valeur(await store.loadSamples("gerant"));
    valeur(await store.upsert(TABLE, { id: ID, op_uuid: "op-v2" }, "gerant"));
    valeur(await store.deleteMany(TABLE, [ID], "gerant"));
    expect(valeur(await store.readMarkers())).toMatchObject([{ table: TABLE, id: ID, version_enregistrement: 2 }]);

    await ecrire(store);
    expect(valeur(await store.lireEnregistrement(TABLE, ID))).toBeDefined();
    expect(await paires(store)).toEqual([]);
  });

  it("garde les marqueurs des autres fiches et ceux d'une table qui n'est pas un module", async () => {
    const { store } = await storeDeTest();
    valeur(await store.deleteMany(TABLE, ["a", "b"], "gerant"));
    valeur(await store.mergeMarkers([{ table: "journal", id: "a", deleted_at: "t", deleted_by: "poste2" }]));
    valeur(await store.synchronisation.stockerRecus(TABLE, [{ ...recue(1), id: "a" }]));
    expect(valeur(await store.readMarkers()).map((m) => `${m.table}|${m.id}`)).toEqual([`${TABLE}|b`, "journal|a"]);
  });
});
