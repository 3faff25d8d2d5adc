import { describe, expect, it } from "vitest";
import { TABLES_MODULES } from "../catalogue/catalogue";
import { resoudreSurStocke, storeDeTest, valeur } from "../store-de-test";
import type { Store } from "./store";

const TABLE = "abonnes_salle_fitness";
const AUTRE_TABLE = "caisse_salle_fitness";

/** What a fresh connection finds on disk, table by table. */
async function surLeDisque(brut: () => Promise<IDBDatabase>): Promise<Record<string, unknown[]>> {
  const base = await brut();
  try {
    const tables: Record<string, unknown[]> = {};
    for (const table of TABLES_MODULES) {
      tables[table] = await new Promise<unknown[]>((ok, ko) => {
        const demande = base.transaction(table).objectStore(table).getAll();
        demande.onsuccess = () => ok(demande.result);
        demande.onerror = () => ko(demande.error);
      });
    }
    return tables;
  } finally {
    base.close();
  }
}

async function enMemoire(store: Store): Promise<Record<string, unknown[]>> {
  const tables: Record<string, unknown[]> = {};
  for (const table of TABLES_MODULES) tables[table] = valeur(await store.lireTable(table));
  return tables;
}

/** Real and practice records, samples and a record in a second table, all read into memory. */
async function storeGarni() {
  const outils = await storeDeTest();
  const { store } = outils;
  valeur(await store.upsert(TABLE, { id: "a1", nom: "Mabiala" }, "patron"));
  valeur(await store.upsert(TABLE, { id: "p1", nom: "Essai" }, "patron", true));
  valeur(await store.upsert(AUTRE_TABLE, { id: "c1", montant: 1500 }, "patron"));
  valeur(await store.loadSamples("patron"));
  valeur(await store.prechargerTables());
  return outils;
}

const MARQUEUR_A1 = { table: TABLE, id: "a1", deleted_at: "2099-01-01T00:00:00.000Z", deleted_by: "awa" };

const ECRITURES: [string, (store: Store) => Promise<{ ok: boolean }>][] = [
  ["a new record", (s) => s.upsert(TABLE, { nom: "Nouveau" }, "patron")],
  ["an edited record", (s) => s.upsert(TABLE, { id: "a1", nom: "Mabiala Arsène" }, "patron")],
  ["a practice record", (s) => s.upsert(TABLE, { nom: "Essai 2" }, "patron", true)],
  ["records created in batches", (s) => s.creerPlusieurs(TABLE, Array.from({ length: 450 }, (_, i) => ({ nom: `Lot ${i}` })), "patron")],
  ["a deletion", (s) => s.deleteMany(TABLE, ["a1", "p1", "absent"], "patron")],
  ["deletion markers from another device", (s) => s.applyMarkers([MARQUEUR_A1], "patron")],
  ["samples loaded again", (s) => s.loadSamples("patron")],
  ["samples cleared", (s) => s.clearSamples("patron")],
  ["a restored backup", (s) => s.restaurerSauvegarde({ tables: [{ table: TABLE, enregistrements: [{ id: "r1", nom: "Restauré" }] }] }, "patron")],
  ["records of a sync packet", (s) => s.synchronisation.stockerRecus(TABLE, [{ id: "a1", nom: "Reçu", version_enregistrement: 9 }, { id: "s2" }])],
  ["a conflict resolved", (s) => resoudreSurStocke(s, AUTRE_TABLE, { id: "c1", montant: 2000 }, 5, "CONFLIT_RESOLU_LOCAL", "patron")],
];

describe("module tables kept in memory", () => {
  it.each(ECRITURES)("match the disk after %s, and so do the counts", async (_nom, ecrire) => {
    const { store, brut, autreStore } = await storeGarni();
    expect((await ecrire(store)).ok).toBe(true);
    const disque = await surLeDisque(brut);
    expect(await enMemoire(store)).toEqual(disque);
    const attendus = Object.fromEntries(
      Object.entries(disque).map(([table, fiches]) => [table, fiches.filter((f) => (f as { est_formation?: unknown }).est_formation !== true).length]),
    );
    expect(valeur(await store.compterTables()).comptes).toEqual(attendus);
    // Kept on disk as well: the next start shows them without reading a record.
    expect(valeur(await (await autreStore()).compterTables())).toEqual({ comptes: attendus, retenus: true });
  });

  it("match the disk after another page wrote, and after a write the engine refused", async () => {
    const { store, brut, autreStore } = await storeGarni();
    const autre = await autreStore();
    valeur(await autre.upsert(TABLE, { nom: "Depuis l'autre onglet" }, "awa"));
    valeur(await autre.deleteMany(AUTRE_TABLE, ["c1"], "awa"));
    expect(await enMemoire(store)).toEqual(await surLeDisque(brut));

    const refuse = await store.restaurerSauvegarde({ tables: [{ table: TABLE, enregistrements: [{ id: "r1" }, { id: "r2", illisible: () => 0 }] }] }, "patron");
    expect(refuse.ok).toBe(false);
    expect(await enMemoire(store)).toEqual(await surLeDisque(brut));
    autre.fermer();
  });

  it("match the disk when writes land while a table is being read", async () => {
    const { store, brut } = await storeDeTest();
    valeur(await store.creerPlusieurs(TABLE, Array.from({ length: 200 }, (_, i) => ({ nom: `Base ${i}` })), "patron"));
    const lectures = Promise.all([store.lireTable(TABLE), store.lireTable(AUTRE_TABLE)]);
    const ecritures = Promise.all([
      store.upsert(TABLE, { nom: "Pendant la lecture" }, "patron"),
      store.upsert(AUTRE_TABLE, { montant: 500 }, "patron"),
    ]);
    await Promise.all([lectures, ecritures]);
    expect(await enMemoire(store)).toEqual(await surLeDisque(brut));
  });

  it("give a save made while the tables are read in behind the dashboard to the list read next", async () => {
    const { store } = await storeDeTest();
    valeur(await store.creerPlusieurs(TABLE, Array.from({ length: 200 }, (_, i) => ({ nom: `Base ${i}` })), "patron"));
    const prechargement = store.prechargerTables();
    const ecrite = valeur(await store.upsert(TABLE, { nom: "Enregistré pendant la lecture" }, "patron"));
    expect(valeur(await store.lireTable(TABLE)).map((f) => f.id)).toContain(ecrite.id);
    valeur(await prechargement);
    expect(valeur(await store.lireTable(TABLE)).map((f) => f.id)).toContain(ecrite.id);
  });

  it("hand out records that no reader can change", async () => {
    const { store } = await storeGarni();
    const [fiche] = valeur(await store.lireTable(AUTRE_TABLE));
    expect(() => {
      (fiche as Record<string, unknown>)["montant"] = 0;
    }).toThrow(TypeError);
    expect(valeur(await store.lireTable(AUTRE_TABLE))[0]).toMatchObject({ montant: 1500 });
  });
});
