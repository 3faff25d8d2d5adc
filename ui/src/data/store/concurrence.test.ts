import { describe, expect, it } from "vitest";
import { storeDeTest, valeur } from "../store-de-test";

const TABLE = "caisse_salle_fitness";

describe("opérations entrelacées", () => {
  it("garde une chaîne intacte sous 50 enregistrements et 50 ajouts simultanés", async () => {
    const { store } = await storeDeTest();
    const enregistrements = Array.from({ length: 50 }, (_, i) =>
      store.upsert(TABLE, { id: `op-${i}`, montant_mvt: i * 100 }, "caisse"),
    );
    const ajouts = Array.from({ length: 50 }, (_, i) => store.append("gerant", "MAJ_PARAMETRES", "structure", `n=${i}`));
    const resultats = await Promise.all([...enregistrements, ...ajouts]);
    expect(resultats.every((r) => r.ok)).toBe(true);
    expect(valeur(await store.verify())).toEqual({ intact: true, total: 100 });
    const entrees = valeur(await store.latest(1000));
    expect(new Set(entrees.map((e) => e.cible)).size).toBe(51);
    expect(entrees.filter((e) => e.action === "CREATION")).toHaveLength(50);
    expect(new Set(entrees.map((e) => e.hash_precedent)).size).toBe(100);
    expect(valeur(await store.lireTable(TABLE))).toHaveLength(50);
  });

  it("n'applique qu'une fois la même opération livrée deux fois en même temps", async () => {
    const { store } = await storeDeTest();
    const envoi = { id: "t1", op_uuid: "op-double", montant_mvt: 500 };
    const [a, b] = await Promise.all([store.upsert(TABLE, envoi, "collab_wifi"), store.upsert(TABLE, envoi, "collab_wifi")]);
    expect(valeur(a)).toEqual(valeur(b));
    expect(valeur(a).version_enregistrement).toBe(1);
    expect(valeur(await store.latest())).toHaveLength(1);
  });

  it("applique l'une après l'autre deux opérations simultanées sur la même fiche", async () => {
    const { store } = await storeDeTest();
    await Promise.all([
      store.upsert(TABLE, { id: "t1", statut: "En attente" }, "caisse"),
      store.upsert(TABLE, { id: "t1", montant_mvt: 700 }, "gerant"),
    ]);
    const fiche = valeur(await store.lireEnregistrement(TABLE, "t1"));
    expect(fiche).toMatchObject({ version_enregistrement: 2, statut: "En attente", montant_mvt: 700 });
    expect(valeur(await store.latest()).map((e) => e.details)).toEqual(["version=2", "version=1"]);
  });
});

describe("écritures d'un autre onglet", () => {
  it("reprend la chaîne là où l'autre onglet l'a laissée", async () => {
    const { store, autreStore } = await storeDeTest();
    const autre = await autreStore();
    for (let i = 0; i < 5; i++) {
      valeur(await store.append("gerant", "A", "ici", String(i)));
      valeur(await autre.upsert(TABLE, { id: `t${i}` }, "caisse"));
      valeur(await autre.append("caisse", "A", "la-bas", String(i)));
    }
    expect(valeur(await store.verify())).toEqual({ intact: true, total: 15 });
  });

  it("tient compte d'une fiche modifiée ailleurs depuis sa lecture", async () => {
    const { store, autreStore } = await storeDeTest();
    const autre = await autreStore();
    const lue = valeur(await store.upsert(TABLE, { id: "t1", montant_mvt: 100, statut: "En attente" }, "caisse"));
    valeur(await autre.upsert(TABLE, { id: "t1", statut: "Encaissée", rubrique_caisse: "Séance à la journée" }, "gerant"));
    const { op_uuid: _ancienne, ...sansOperation } = lue;
    const enregistree = valeur(await store.upsert(TABLE, { ...sansOperation, montant_mvt: 150 }, "caisse"));
    expect(enregistree).toMatchObject({
      version_enregistrement: 3,
      cree_le: lue.cree_le,
      montant_mvt: 150,
      statut: "En attente",
      rubrique_caisse: "Séance à la journée",
    });
    expect(valeur(await store.verify())).toEqual({ intact: true, total: 3 });
  });
});
