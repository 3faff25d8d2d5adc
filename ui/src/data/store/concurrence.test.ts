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
