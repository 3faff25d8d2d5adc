import { describe, expect, it } from "vitest";
import { PROFIL_STRUCTURE_DEFAUT } from "../structure";
import { resoudreSurStocke, storeDeTest, valeur } from "../store-de-test";
import type { Store } from "./store";

const TABLE = "abonnes_salle_fitness";
const COMPTE = { id: "c1", identifiant: "patron", role: "proprietaire", actif: true };
const MARQUEUR = { table: TABLE, id: "absent", deleted_at: "2026-12-01T10:00:00.000Z", deleted_by: "awa" };

const ECRITURES: [string, (store: Store) => Promise<{ ok: boolean }>][] = [
  ["upsert", (s) => s.upsert(TABLE, { nom: "Mabiala" }, "patron")],
  ["upsert d'entraînement", (s) => s.upsert(TABLE, { nom: "Essai" }, "patron", true)],
  ["creerPlusieurs", (s) => s.creerPlusieurs(TABLE, [{ nom: "A" }, { nom: "B" }], "patron")],
  ["deleteMany", (s) => s.deleteMany(TABLE, ["x"], "patron")],
  ["mergeMarkers", (s) => s.mergeMarkers([MARQUEUR])],
  ["applyMarkers", (s) => s.applyMarkers([MARQUEUR], "patron")],
  ["loadSamples", (s) => s.loadSamples("patron")],
  ["clearSamples", (s) => s.clearSamples("patron")],
  ["append", (s) => s.append("patron", "TEST", "cible", "")],
  ["enregistrerCompte", (s) => s.enregistrerCompte(COMPTE)],
  ["creerProprietaire", (s) => s.creerProprietaire(COMPTE, { ...PROFIL_STRUCTURE_DEFAUT })],
  ["ecrireParametre", (s) => s.ecrireParametre("cle", 1)],
  ["enregistrerProfilStructure", (s) => s.enregistrerProfilStructure({ ...PROFIL_STRUCTURE_DEFAUT })],
  ["enregistrerStructure", (s) => s.enregistrerStructure({ ...PROFIL_STRUCTURE_DEFAUT }, "patron")],
  ["restaurerSauvegarde", (s) => s.restaurerSauvegarde({ tables: [{ table: TABLE, enregistrements: [{ id: "r1" }] }] }, "patron")],
  ["sauvegarderAvantMiseAJour", (s) => s.sauvegarderAvantMiseAJour("patron", "2.1.0", "com.keldra.gymora")],
  ["ecrireMeta", (s) => s.ecrireMeta("invitations_equipe", [])],
  ["stockerRecus", (s) => s.synchronisation.stockerRecus(TABLE, [{ id: "r2", version_enregistrement: 3 }])],
  [
    "stockerResolution",
    async (s) => {
      valeur(await s.synchronisation.stockerRecus(TABLE, [{ id: "r3", version_enregistrement: 1 }]));
      const avant = s.generation();
      const resolu = await resoudreSurStocke(s, TABLE, { id: "r3", nom: "Gardé" }, 2, "CONFLIT_RESOLU_LOCAL", "patron");
      return { ok: resolu.ok && s.generation() > avant };
    },
  ],
];

describe("write generation", () => {
  it.each(ECRITURES)("%s raises it once written", async (_nom, ecrire) => {
    const { store } = await storeDeTest();
    const avant = store.generation();
    expect((await ecrire(store)).ok).toBe(true);
    expect(store.generation()).toBeGreaterThan(avant);
  });

  it("stays put for reads, a replayed operation and a refused write", async () => {
    const { store } = await storeDeTest();
    const fiche = valeur(await store.upsert(TABLE, { id: "a1", nom: "Mabiala" }, "patron"));
    const avant = store.generation();
    valeur(await store.lireTable(TABLE));
    valeur(await store.listerComptes());
    valeur(await store.upsert(TABLE, { ...fiche, nom: "Autre" }, "patron"));
    expect((await store.upsert("table_inconnue", { nom: "x" }, "patron")).ok).toBe(false);
    expect((await store.enregistrerCompte({ ...COMPTE, id: "" })).ok).toBe(false);
    expect(store.generation()).toBe(avant);
  });
});
