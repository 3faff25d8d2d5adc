import { describe, expect, it } from "vitest";
import { CATALOGUE } from "../catalogue/catalogue";
import { requete, storeDeTest, valeur } from "../store-de-test";
import type { Store } from "./store";

async function toutes(store: Store) {
  const parTable = await Promise.all(CATALOGUE.map(async (m) => valeur(await store.lireTable(m.table))));
  return parTable.flat();
}

describe("exemples", () => {
  it("crée 15 fiches puis aucune, et journalise les deux chargements", async () => {
    const { store } = await storeDeTest();
    expect(valeur(await store.loadSamples("gerant"))).toBe(15);
    expect(valeur(await store.loadSamples("gerant"))).toBe(0);
    const fiches = await toutes(store);
    expect(fiches.map((f) => f.id)).toEqual(
      CATALOGUE.flatMap((m) => [1, 2, 3].map((n) => `ex-${m.id}-${n}`)),
    );
    for (const fiche of fiches) {
      expect(fiche).toMatchObject({ op_uuid: `op-${fiche.id}`, version_enregistrement: 1, est_exemple: true, est_formation: false });
      expect(fiche.cree_le).toBe(fiche.modifie_le);
    }
    expect(fiches.filter((f) => f.id.startsWith("ex-module1")).map((f) => f["reste_a_payer"])).toEqual([0, 2000, 0]);
    expect(valeur(await store.latest()).map((e) => [e.action, e.cible, e.details]).reverse()).toEqual([
      ["GENERATION_EXEMPLES", "tous_modules", "nb=15"],
      ["GENERATION_EXEMPLES", "tous_modules", "nb=0"],
    ]);
    expect(valeur(await store.readMarkers())).toEqual([]);
  });

  it("ne recrée que les exemples manquants", async () => {
    const { store } = await storeDeTest();
    valeur(await store.loadSamples("gerant"));
    valeur(await store.deleteMany("caisse_salle_fitness", ["ex-module5-2"], "gerant"));
    const modifie = valeur(await store.upsert("caisse_salle_fitness", { id: "ex-module5-1", statut: "Annulée" }, "gerant"));
    expect(valeur(await store.loadSamples("gerant"))).toBe(1);
    expect(valeur(await store.lireEnregistrement("caisse_salle_fitness", "ex-module5-1"))).toEqual(modifie);
  });

  it("efface les seuls exemples, sans marqueur, et garde les vraies fiches", async () => {
    const { store, brut } = await storeDeTest();
    valeur(await store.loadSamples("gerant"));
    valeur(await store.upsert("abonnes_salle_fitness", { id: "ex-module1-9", nom_client: "vrai client" }, "gerant"));
    const base = await brut();
    await requete(base.transaction("abonnes_salle_fitness", "readwrite").objectStore("abonnes_salle_fitness").put({ id: "reel", est_exemple: "true" }));
    base.close();
    valeur(await store.upsert("abonnes_salle_fitness", { id: "ex-module1-1", est_exemple: false }, "gerant"));
    expect(valeur(await store.clearSamples("gerant"))).toBe(14);
    expect((await toutes(store)).map((f) => f.id).sort()).toEqual(["ex-module1-1", "ex-module1-9", "reel"]);
    expect(valeur(await store.readMarkers())).toEqual([]);
    expect(valeur(await store.latest(1))[0]).toMatchObject({ action: "EFFACEMENT_EXEMPLES", cible: "tous_modules", details: "nb=14" });
    expect(valeur(await store.clearSamples("gerant"))).toBe(0);
  });
});
