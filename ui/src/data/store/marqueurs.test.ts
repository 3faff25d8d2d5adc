import { describe, expect, it } from "vitest";
import { storeDeTest, valeur } from "../store-de-test";
import { clePaire, fusionnerMarqueurs, lireListeMarqueurs, retirerMarqueurs, type MarqueurSuppression } from "./marqueurs";

const TABLE = "caisse_salle_fitness";
const m = (id: string, deleted_at = "t0", table = TABLE): MarqueurSuppression => ({ table, id, deleted_at, deleted_by: "u" });
const retirerMarqueur = (liste: readonly unknown[], table: string, id: string) => retirerMarqueurs(liste, new Set([clePaire({ table, id })]));

describe("liste des marqueurs", () => {
  it("remplace sur place, ajoute à la fin et garde les 2000 derniers", () => {
    expect(fusionnerMarqueurs([m("a"), m("b")], [m("c"), m("a", "t1")])).toEqual([m("a", "t1"), m("b"), m("c")]);
    const pleine = Array.from({ length: 2000 }, (_, i) => m(`r${i + 1}`));
    const fusion = fusionnerMarqueurs(pleine, [m("r1", "t9"), m("r2001")]);
    expect(lireListeMarqueurs(fusion).map((x) => x.id)).toEqual([...pleine.slice(1).map((x) => x.id), "r2001"]);
  });

  it("garde pour une paire la version supprimée la plus haute, un marqueur sans version couvrant toutes", () => {
    const v = (id: string, version: number | undefined, deleted_at: string) => ({ ...m(id, deleted_at), ...(version === undefined ? {} : { version_enregistrement: version }) });
    // Whatever the order of arrival, both devices end with the same coverage.
    expect(fusionnerMarqueurs([v("a", 5, "t0")], [v("a", 2, "t1")])).toEqual([v("a", 5, "t1")]);
    expect(fusionnerMarqueurs([v("a", 2, "t1")], [v("a", 5, "t0")])).toEqual([v("a", 5, "t0")]);
    expect(fusionnerMarqueurs([v("a", undefined, "t0")], [v("a", 5, "t1")])).toEqual([v("a", undefined, "t1")]);
  });

  it("distingue les paires même quand un nom contient le séparateur", () => {
    const fusion = fusionnerMarqueurs([m("b|c", "t0", "a")], [m("c", "t1", "a|b")]);
    expect(fusion).toHaveLength(2);
  });

  it("ignore ce qui n'est pas un marqueur et garde les propriétés inconnues", () => {
    const fusion = fusionnerMarqueurs([], [null, "x", { table: TABLE }, { id: "z" }, { ...m("a"), origine: "poste2" }]);
    expect(fusion).toEqual([{ ...m("a"), origine: "poste2" }]);
    expect(lireListeMarqueurs({ pas: "une liste" })).toEqual([]);
    expect(lireListeMarqueurs([m("a"), 3])).toEqual([m("a")]);
  });

  it("garde à leur place les entrées stockées illisibles quand il réécrit la liste", () => {
    const stockee = [m("a"), 3, m("b"), { table: TABLE }, "texte"];
    expect(fusionnerMarqueurs(stockee, [m("c"), m("a", "t1")])).toEqual([m("a", "t1"), 3, m("b"), { table: TABLE }, "texte", m("c")]);
    expect(retirerMarqueur(stockee, TABLE, "b")).toEqual([m("a"), 3, { table: TABLE }, "texte"]);
  });

  it("ne réécrit la liste que si la fiche avait un marqueur", () => {
    expect(retirerMarqueur([m("a"), m("b")], TABLE, "a")).toEqual([m("b")]);
    expect(retirerMarqueur([m("a")], "autre_table", "a")).toBeUndefined();
  });
});

describe("marqueurs dans le store", () => {
  it("lit une liste absente ou mal formée comme vide", async () => {
    const { store } = await storeDeTest();
    expect(valeur(await store.readMarkers())).toEqual([]);
    valeur(await store.ecrireMeta("tombstones_sync", { corrompu: true }));
    expect(valeur(await store.readMarkers())).toEqual([]);
  });

  it("ne perd pas une entrée mal formée en ajoutant ou retirant des marqueurs", async () => {
    const { store } = await storeDeTest();
    const etrangere = { table: TABLE, identifiant: "a2", deleted_at: "t0" };
    valeur(await store.ecrireMeta("tombstones_sync", [m("a"), etrangere]));
    valeur(await store.deleteMany(TABLE, ["b"], "gerant"));
    valeur(await store.upsert(TABLE, { id: "a" }, "gerant"));
    const stockee = valeur(await store.lireMeta("tombstones_sync")) as unknown[];
    expect(stockee[0]).toEqual(etrangere);
    expect(stockee.slice(1)).toMatchObject([{ table: TABLE, id: "b" }]);
    expect(valeur(await store.readMarkers()).map((x) => x.id)).toEqual(["b"]);
  });

  it("fusionne les marqueurs reçus et enregistre la liste", async () => {
    const { store } = await storeDeTest();
    valeur(await store.mergeMarkers([m("a"), m("b")]));
    expect(valeur(await store.mergeMarkers([m("a", "t1"), m("c")]))).toEqual([m("a", "t1"), m("b"), m("c")]);
    expect(valeur(await store.readMarkers())).toEqual([m("a", "t1"), m("b"), m("c")]);
  });

  it("applique les marqueurs reçus aux seules tables des modules", async () => {
    const { store } = await storeDeTest();
    for (const id of ["a", "b"]) valeur(await store.upsert(TABLE, { id }, "gerant"));
    valeur(await store.upsert("abonnes_salle_fitness", { id: "a" }, "gerant"));
    const recus = [m("a"), m("a"), m("absent"), m("", "t0"), m("b", "t0", "comptes"), m("a", "t0", "table_inconnue")];
    expect(valeur(await store.applyMarkers(recus, "poste2"))).toBe(1);
    expect(valeur(await store.lireTable(TABLE)).map((f) => f.id)).toEqual(["b"]);
    expect(valeur(await store.lireTable("abonnes_salle_fitness")).map((f) => f.id)).toEqual(["a"]);
    expect(valeur(await store.readMarkers()).map((x) => `${x.table}:${x.id}`)).toEqual([
      `${TABLE}:a`,
      `${TABLE}:absent`,
      `${TABLE}:`,
      "comptes:b",
      "table_inconnue:a",
    ]);
    const dernieres = valeur(await store.latest(1));
    expect(dernieres[0]).toMatchObject({ action: "SYNC_TOMBSTONES", cible: "sync_locale", details: "nb=1", utilisateur: "poste2" });
  });

  it("ne journalise rien quand aucun marqueur reçu ne supprime de fiche", async () => {
    const { store } = await storeDeTest();
    expect(valeur(await store.applyMarkers([], "poste2"))).toBe(0);
    expect(valeur(await store.applyMarkers([m("inexistant")], "poste2"))).toBe(0);
    expect(valeur(await store.latest())).toEqual([]);
    expect(valeur(await store.readMarkers())).toEqual([m("inexistant")]);
  });
});
