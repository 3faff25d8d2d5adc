import { describe, expect, it } from "vitest";
import { TABLES_MODULES } from "../catalogue/catalogue";
import { requete, resoudreSurStocke, storeDeTest, valeur } from "../store-de-test";
import type { Store } from "./store";

const CAISSE = "caisse_salle_fitness";
const COURS = "cours_collectifs_fitness";

/**
 * What a full read of every table gives, practice records left out, through another connection:
 * the store under test keeps no table in memory, so its counts are the ones kept on disk.
 */
async function lectureComplete(brut: () => Promise<IDBDatabase>): Promise<Record<string, number>> {
  const base = await brut();
  const comptes: Record<string, number> = {};
  for (const table of TABLES_MODULES) {
    const fiches = (await requete(base.transaction(table).objectStore(table).getAll())) as { est_formation?: unknown }[];
    comptes[table] = fiches.filter((e) => e.est_formation !== true).length;
  }
  base.close();
  return comptes;
}

const premier = async (store: Store, table: string) => valeur(await store.lireTable(table)).find((e) => e.est_formation !== true && !e.est_exemple)!;
const enPratique = async (store: Store, table: string) => valeur(await store.lireTable(table)).find((e) => e.est_formation === true)!;

// Every way records reach or leave the module tables, one after the other on the same store.
const ECRITURES: [string, (store: Store) => Promise<unknown>][] = [
  ["un enregistrement du formulaire", (s) => s.upsert(CAISSE, { numero_ticket: "T-1", montant_mvt: 500 }, "gerant")],
  ["un enregistrement en pratique", (s) => s.upsert(CAISSE, { numero_ticket: "P-1" }, "gerant", true)],
  ["une importation", (s) => s.creerPlusieurs(COURS, [{ nom_cours: "A" }, { nom_cours: "B" }, { nom_cours: "C" }], "gerant")],
  ["une importation en pratique", (s) => s.creerPlusieurs(COURS, [{ nom_cours: "P" }, { nom_cours: "Q" }], "gerant", true)],
  ["les exemples chargés", (s) => s.loadSamples("gerant")],
  ["une suppression", async (s) => s.deleteMany(COURS, [(await premier(s, COURS)).id], "gerant")],
  ["un enregistrement de pratique supprimé", async (s) => s.deleteMany(CAISSE, [(await enPratique(s, CAISSE)).id], "gerant")],
  ["les exemples effacés", (s) => s.clearSamples("gerant")],
  [
    "un paquet de synchronisation qui remplace une fiche de pratique",
    async (s) =>
      s.synchronisation.stockerRecus(COURS, [
        { ...(await enPratique(s, COURS)), est_formation: false, version_enregistrement: 4 },
        { id: "recu-1", nom_cours: "Reçu", version_enregistrement: 1 },
      ]),
  ],
  ["une résolution de conflit", (s) => resoudreSurStocke(s, COURS, { id: "recu-1", nom_cours: "Gardé" }, 2, "CONFLIT_RESOLU_DISTANT", "gerant")],
  [
    "des suppressions reçues",
    async (s) => s.applyMarkers([{ table: CAISSE, id: (await premier(s, CAISSE)).id, deleted_at: "2026-12-01T00:00:00.000Z", deleted_by: "x" }], "gerant"),
  ],
  ["une modification reçue par Wi-Fi", (s) => s.upsert(CAISSE, { id: "wifi-1", op_uuid: "op-wifi-1", numero_ticket: "W-1" }, "coach")],
  [
    "une restauration",
    (s) =>
      s.restaurerSauvegarde(
        {
          tables: [
            {
              table: CAISSE,
              enregistrements: [
                { id: "r1", est_formation: false },
                { id: "r2", est_formation: true },
                { id: "r3" },
              ],
            },
          ],
        },
        "proprietaire",
      ),
  ],
];

describe("comptes des tables de modules", () => {
  it("restent exacts après chaque écriture, relus sans lire les enregistrements tant que rien ne change", async () => {
    const { store, brut } = await storeDeTest();
    for (const [, ecrire] of ECRITURES) {
      // Counted just before, so a write that leaves the kept counts standing shows here.
      valeur(await store.compterTables());
      const ecrit = (await ecrire(store)) as { ok: boolean; message?: string };
      expect(ecrit.ok, ecrit.message).toBe(true);
      const attendu = await lectureComplete(brut);
      expect(valeur(await store.compterTables()).comptes).toEqual(attendu);
      expect(valeur(await store.compterTables())).toEqual({ comptes: attendu, retenus: true });
    }
    expect((await lectureComplete(brut))[CAISSE]).toBe(2);
  });

  it("un recomptage signale et corrige des comptes qu'une écriture hors du store a faussés", async () => {
    const { store, brut } = await storeDeTest();
    valeur(await store.upsert(CAISSE, { numero_ticket: "T-1" }, "gerant"));
    valeur(await store.compterTables());
    const base = await brut();
    await requete(base.transaction(CAISSE, "readwrite").objectStore(CAISSE).put({ id: "intrus", est_formation: false }));
    base.close();

    expect(valeur(await store.compterTables())).toMatchObject({ retenus: true, comptes: { [CAISSE]: 1 } });
    expect(valeur(await store.recompterTables()).ecarts).toEqual([{ table: CAISSE, retenu: 1, lu: 2 }]);
    expect(valeur(await store.compterTables())).toMatchObject({ retenus: true, comptes: { [CAISSE]: 2 } });
    expect(valeur(await store.recompterTables()).ecarts).toEqual([]);
  });
});
