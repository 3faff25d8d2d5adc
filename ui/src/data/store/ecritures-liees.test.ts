import { describe, expect, it } from "vitest";
import { storeDeTest, valeur } from "../store-de-test";

const ABONNES = "abonnes_salle_fitness";
const CAISSE = "caisse_salle_fitness";

describe("ecrireEnsemble", () => {
  it("updates one record and creates another with chained entries and the operation's own", async () => {
    const { store } = await storeDeTest();
    const abonne = valeur(await store.upsert(ABONNES, { nom_client: "Awa", montant_verse: 0 }, "gerant"));
    const ecrites = valeur(
      await store.ecrireEnsemble(
        {
          fiches: [
            { table: ABONNES, valeurs: { ...abonne, montant_verse: 15000 } },
            { table: CAISSE, valeurs: { client_ou_tiers: "Awa", montant_mvt: 15000 } },
          ],
          entrees: [{ action: "RENOUVELLEMENT", cible: `${ABONNES}:${abonne.id}`, details: "essai" }],
        },
        "gerant",
      ),
    );
    expect(ecrites.map((f) => f.version_enregistrement)).toEqual([2, 1]);
    expect(ecrites[0]?.id).toBe(abonne.id);
    expect(valeur(await store.lireTable(ABONNES))).toMatchObject([{ id: abonne.id, montant_verse: 15000 }]);
    expect(valeur(await store.lireTable(CAISSE))).toMatchObject([{ id: ecrites[1]?.id, montant_mvt: 15000 }]);
    const entrees = valeur(await store.latest(10)).reverse();
    expect(entrees.map((e) => [e.action, e.cible, e.details])).toEqual([
      ["CREATION", `${ABONNES}:${abonne.id}`, "version=1"],
      ["MODIFICATION", `${ABONNES}:${abonne.id}`, "version=2"],
      ["CREATION", `${CAISSE}:${ecrites[1]?.id}`, "version=1"],
      ["RENOUVELLEMENT", `${ABONNES}:${abonne.id}`, "essai"],
    ]);
    expect(ecrites[0]?.modifie_le).toBe(entrees[1]?.horodatage);
    expect(valeur(await store.verify())).toEqual({ intact: true, total: 4 });
  });

  it.each([
    ["a record changed since it was read", { version_enregistrement: 1 }, "modifiée entre-temps"],
    ["a table that does not exist", { table: "inconnue" }, "n'existe pas"],
  ])("writes nothing when one of the records cannot be: %s", async (_cas, defaut, message) => {
    const { store } = await storeDeTest();
    const abonne = valeur(await store.upsert(ABONNES, { nom_client: "Awa" }, "gerant"));
    valeur(await store.upsert(ABONNES, { ...abonne, op_uuid: undefined, nom_client: "Awa K." }, "autre"));
    const table = "table" in defaut ? defaut.table : CAISSE;
    const resultat = await store.ecrireEnsemble(
      {
        fiches: [
          { table: ABONNES, valeurs: { ...abonne, ...("version_enregistrement" in defaut ? defaut : { version_enregistrement: 2 }), montant_verse: 1 } },
          { table, valeurs: { montant_mvt: 1 } },
        ],
      },
      "gerant",
    );
    expect(resultat).toMatchObject({ ok: false, message: expect.stringContaining(message) });
    expect(valeur(await store.lireTable(ABONNES))).toMatchObject([{ nom_client: "Awa K.", version_enregistrement: 2 }]);
    expect(valeur(await store.lireTable(CAISSE))).toEqual([]);
    expect(valeur(await store.latest(10))).toHaveLength(2);
  });

  it("seals anew when another tab journaled in between, keeping one chain", async () => {
    const { store, autreStore } = await storeDeTest();
    const autre = await autreStore();
    valeur(await store.upsert(ABONNES, { nom_client: "Avant" }, "gerant"));
    valeur(await autre.upsert(CAISSE, { client_ou_tiers: "Onglet" }, "autre"));
    valeur(await store.ecrireEnsemble({ fiches: [{ table: CAISSE, valeurs: { client_ou_tiers: "Lot" } }] }, "gerant"));
    expect(valeur(await store.verify())).toEqual({ intact: true, total: 3 });
  });

  it("journals nothing in practice mode", async () => {
    const { store } = await storeDeTest();
    valeur(await store.ecrireEnsemble({ fiches: [{ table: CAISSE, valeurs: { montant_mvt: 1 } }], entrees: [{ action: "X", cible: "c", details: "" }] }, "gerant", true));
    expect(valeur(await store.lireTable(CAISSE))).toMatchObject([{ est_formation: true }]);
    expect(valeur(await store.latest(10))).toEqual([]);
  });
});
