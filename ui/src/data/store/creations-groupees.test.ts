import { describe, expect, it } from "vitest";
import { storeDeTest, valeur } from "../store-de-test";

const TABLE = "abonnes_salle_fitness";

describe("creerPlusieurs", () => {
  it("writes each record with its own CREATION entry, chained after what was already journaled", async () => {
    const { store } = await storeDeTest();
    valeur(await store.upsert(TABLE, { nom_client: "Avant" }, "gerant"));
    const lignes = Array.from({ length: 5 }, (_, i) => ({ nom_client: `Import ${i}`, montant_verse: i }));
    expect(valeur(await store.creerPlusieurs(TABLE, lignes, "gerant"))).toBe(5);
    valeur(await store.upsert(TABLE, { nom_client: "Après" }, "gerant"));

    const fiches = valeur(await store.lireTable(TABLE)).filter((f) => String(f["nom_client"]).startsWith("Import"));
    expect(fiches.map((f) => f["nom_client"]).sort()).toEqual(lignes.map((l) => l.nom_client));
    expect(fiches.every((f) => f.version_enregistrement === 1 && f.est_formation === false)).toBe(true);
    const entrees = valeur(await store.latest(100)).reverse();
    expect(entrees.map((e) => e.action)).toEqual(Array(7).fill("CREATION"));
    expect(new Set(entrees.slice(1, 6).map((e) => e.cible))).toEqual(new Set(fiches.map((f) => `${TABLE}:${f.id}`)));
    expect(valeur(await store.verify())).toEqual({ intact: true, total: 7 });
  });

  it("leaves out only a line the database refuses", async () => {
    const { store } = await storeDeTest();
    const lignes = [{ nom_client: "A" }, { nom_client: "B", observations: () => "illisible" }, { nom_client: "C" }];
    expect(valeur(await store.creerPlusieurs(TABLE, lignes, "gerant"))).toBe(2);
    expect(valeur(await store.lireTable(TABLE)).map((f) => f["nom_client"]).sort()).toEqual(["A", "C"]);
    expect(valeur(await store.verify())).toEqual({ intact: true, total: 2 });
  });

  it("journals nothing in practice mode", async () => {
    const { store } = await storeDeTest();
    expect(valeur(await store.creerPlusieurs(TABLE, [{ nom_client: "Essai" }], "gerant", true))).toBe(1);
    expect(valeur(await store.lireTable(TABLE))).toMatchObject([{ nom_client: "Essai", est_formation: true }]);
    expect(valeur(await store.latest(10))).toEqual([]);
  });
});
