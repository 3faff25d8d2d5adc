import { afterEach, describe, expect, it, vi } from "vitest";
import { horlogeManuelle, requete, storeDeTest, valeur } from "../store-de-test";
import { HASH_INITIAL } from "../journal/chaine";
import type { Store } from "./store";

const TABLE = "abonnes_salle_fitness";
const UUID_V4 = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

async function journal(store: Store) {
  return valeur(await store.latest(10_000)).reverse();
}

describe("upsert", () => {
  afterEach(() => vi.restoreAllMocks());

  it("crée une fiche en version 1 avec ses métadonnées et son entrée CREATION", async () => {
    const horloge = horlogeManuelle();
    const { store } = await storeDeTest(horloge.lire);
    const fiche = valeur(await store.upsert(TABLE, { nom_client: "Mme Grâce Nkounkou", montant_verse: 10000 }, "gerant"));
    expect(fiche).toMatchObject({
      nom_client: "Mme Grâce Nkounkou",
      version_enregistrement: 1,
      cree_le: "2026-12-01T21:56:45.113Z",
      modifie_le: "2026-12-01T21:56:45.113Z",
      est_exemple: false,
      est_formation: false,
    });
    expect(fiche.id).toMatch(UUID_V4);
    expect(fiche.op_uuid).toMatch(UUID_V4);
    expect(valeur(await store.lireEnregistrement(TABLE, fiche.id))).toEqual(fiche);
    const [entree] = await journal(store);
    expect(entree).toMatchObject({
      utilisateur: "gerant",
      action: "CREATION",
      cible: `${TABLE}:${fiche.id}`,
      details: "version=1",
      hash_precedent: HASH_INITIAL,
    });
  });

  it("monte la version à chaque enregistrement en gardant cree_le et les valeurs non fournies", async () => {
    const horloge = horlogeManuelle();
    const { store } = await storeDeTest(horloge.lire);
    const v1 = valeur(await store.upsert(TABLE, { id: "a1", nom_client: "M. Arsène Mabiala", statut: "Expiré" }, "gerant"));
    horloge.avancer(1500);
    const v2 = valeur(await store.upsert(TABLE, { id: "a1", statut: "Actif à jour" }, "caisse"));
    expect(v2).toMatchObject({ version_enregistrement: 2, cree_le: v1.cree_le, nom_client: "M. Arsène Mabiala", statut: "Actif à jour" });
    expect(v2.modifie_le > v1.modifie_le).toBe(true);
    expect(v2.op_uuid).not.toBe(v1.op_uuid);
    expect((await journal(store)).map((e) => [e.action, e.details, e.utilisateur])).toEqual([
      ["CREATION", "version=1", "gerant"],
      ["MODIFICATION", "version=2", "caisse"],
    ]);
  });

  it("date la fiche, son marqueur et leur entrée du journal du même instant", async () => {
    let instant = Date.parse("2026-12-01T21:56:45.113Z");
    const { store } = await storeDeTest(() => new Date(instant++));
    const creee = valeur(await store.upsert(TABLE, { id: "a1" }, "gerant"));
    instant -= 50; // a clock set back: the journal keeps its order, the record follows it
    const modifiee = valeur(await store.upsert(TABLE, { id: "a1", nom_client: "Y" }, "gerant"));
    valeur(await store.deleteMany(TABLE, ["a1"], "gerant"));
    const [creation, modification, suppression] = await journal(store);
    expect(creee.modifie_le).toBe(creation?.horodatage);
    expect(modifiee.modifie_le).toBe(modification?.horodatage);
    expect(modifiee.modifie_le > creee.modifie_le).toBe(true);
    expect(valeur(await store.readMarkers())[0]?.deleted_at).toBe(suppression?.horodatage);
  });

  it("ne rejoue pas une opération déjà appliquée", async () => {
    const { store } = await storeDeTest();
    const envoi = { id: "a1", op_uuid: "op-collab-1", nom_client: "Mme Grâce Nkounkou" };
    const premier = valeur(await store.upsert(TABLE, envoi, "collab_wifi"));
    const second = valeur(await store.upsert(TABLE, { ...envoi, nom_client: "autre" }, "collab_wifi"));
    expect(second).toEqual(premier);
    expect(valeur(await store.lireEnregistrement(TABLE, "a1"))?.version_enregistrement).toBe(1);
    expect(await journal(store)).toHaveLength(1);
  });

  it("recalcule les métadonnées reçues, sauf id, op_uuid et est_exemple", async () => {
    const { store } = await storeDeTest(horlogeManuelle().lire);
    const fiche = valeur(
      await store.upsert(
        TABLE,
        {
          id: "venu-d-ailleurs",
          op_uuid: "op-1",
          version_enregistrement: 41,
          cree_le: "1999-01-01T00:00:00.000Z",
          modifie_le: "1999-01-01T00:00:00.000Z",
          est_exemple: true,
          est_formation: true,
          champ_inconnu: "gardé",
        },
        "gerant",
      ),
    );
    expect(fiche).toEqual({
      id: "venu-d-ailleurs",
      op_uuid: "op-1",
      version_enregistrement: 1,
      cree_le: "2026-12-01T21:56:45.113Z",
      modifie_le: "2026-12-01T21:56:45.113Z",
      est_exemple: true,
      est_formation: false,
      champ_inconnu: "gardé",
    });
  });

  it("en mode pratique, marque la fiche, n'écrit pas de journal et ne lui laisse pas de marqueur", async () => {
    const { store } = await storeDeTest();
    valeur(await store.deleteMany(TABLE, ["p1", "p2"], "gerant"));
    const fiche = valeur(await store.upsert(TABLE, { id: "p1" }, "eleve", true));
    expect(fiche.est_formation).toBe(true);
    expect(valeur(await store.readMarkers()).map((m) => m.id)).toEqual(["p2"]);
    expect((await journal(store)).map((e) => e.action)).toEqual(["SUPPRESSION_GROUPEE"]);
  });

  it("retire le marqueur quand une fiche supprimée est recréée", async () => {
    const { store } = await storeDeTest();
    valeur(await store.upsert(TABLE, { id: "a1" }, "gerant"));
    valeur(await store.deleteMany(TABLE, ["a1", "a2"], "gerant"));
    expect(valeur(await store.readMarkers()).map((m) => m.id)).toEqual(["a1", "a2"]);
    const recree = valeur(await store.upsert(TABLE, { id: "a1" }, "gerant"));
    expect(recree.version_enregistrement).toBe(1);
    expect(valeur(await store.readMarkers()).map((m) => m.id)).toEqual(["a2"]);
  });

  it("garde une clé __proto__ venue d'un JSON comme propriété ordinaire", async () => {
    const { store } = await storeDeTest();
    const recu = JSON.parse('{"id": "x1", "__proto__": {"pollue": true}, "nom_client": "M. Test"}') as Record<string, unknown>;
    const fiche = valeur(await store.upsert(TABLE, recu, "collab_wifi"));
    const relue = valeur(await store.lireEnregistrement(TABLE, "x1"));
    for (const objet of [fiche, relue]) {
      expect(Object.getPrototypeOf(objet)).toBe(Object.prototype);
      expect((objet as Record<string, unknown>)["pollue"]).toBeUndefined();
    }
    expect(Object.hasOwn(fiche, "__proto__")).toBe(true);
    const modifiee = valeur(await store.upsert(TABLE, { id: "x1", nom_client: "M. Test 2" }, "gerant"));
    expect(Object.getPrototypeOf(modifiee)).toBe(Object.prototype);
    expect(({} as Record<string, unknown>)["pollue"]).toBeUndefined();
  });

  it.each<[string, unknown, string]>([
    ["inconnue", { nom: "x" }, "Enregistrement impossible : la table « inconnue » n'existe pas."],
    ["journal", { id: "x" }, "Enregistrement impossible : la table « journal » n'existe pas."],
    [TABLE, null, "Enregistrement impossible : les valeurs de la fiche sont illisibles."],
    [TABLE, ["a"], "Enregistrement impossible : les valeurs de la fiche sont illisibles."],
    [TABLE, { id: 12 }, "Enregistrement impossible : identifiant de fiche invalide."],
    [TABLE, { op_uuid: {} }, "Enregistrement impossible : identifiant d'opération invalide."],
    [TABLE, { id: "f", rappel: () => 1 }, "Enregistrement impossible : une valeur ne peut pas être enregistrée telle quelle."],
  ])("refuse en %s les valeurs %j", async (table, valeurs, message) => {
    const { store } = await storeDeTest();
    expect(await store.upsert(table, valeurs as Record<string, unknown>, "gerant")).toEqual({ ok: false, message });
    expect(await journal(store)).toEqual([]);
  });
});

describe("deleteMany", () => {
  it("supprime, laisse un marqueur par id donné et journalise le nombre d'ids", async () => {
    const horloge = horlogeManuelle();
    const { store } = await storeDeTest(horloge.lire);
    for (const id of ["a", "b", "c"]) valeur(await store.upsert(TABLE, { id }, "gerant"));
    expect(valeur(await store.deleteMany(TABLE, ["a", "c", "absent"], "gerant"))).toBe(3);
    expect(valeur(await store.lireTable(TABLE)).map((f) => f.id)).toEqual(["b"]);
    // The clock stands still: the journal orders the fourth entry 3 ms later, and the markers take its time.
    // Each carries the version it deleted, none for an id without a record.
    expect(valeur(await store.readMarkers())).toEqual(
      [["a", 1], ["c", 1], ["absent", 0]].map(([id, version]) => ({
        table: TABLE,
        id,
        deleted_at: "2026-12-01T21:56:45.116Z",
        deleted_by: "gerant",
        version_enregistrement: version,
      })),
    );
    expect((await journal(store)).at(-1)).toMatchObject({
      action: "SUPPRESSION_GROUPEE",
      cible: TABLE,
      details: "nb=3",
      horodatage: "2026-12-01T21:56:45.116Z",
    });
  });

  it("ne laisse aucun marqueur pour une fiche d'entraînement, mais journalise toute la suppression", async () => {
    const { store } = await storeDeTest();
    valeur(await store.upsert(TABLE, { id: "reelle" }, "gerant"));
    valeur(await store.upsert(TABLE, { id: "essai-1" }, "eleve", true));
    valeur(await store.upsert(TABLE, { id: "essai-2" }, "eleve", true));
    valeur(await store.deleteMany(TABLE, ["essai-1"], "eleve"));
    expect(valeur(await store.readMarkers())).toEqual([]);
    expect(valeur(await store.lireMeta("tombstones_sync"))).toBeUndefined();

    expect(valeur(await store.deleteMany(TABLE, ["essai-2", "reelle", "absente"], "gerant"))).toBe(3);
    expect(valeur(await store.lireTable(TABLE))).toEqual([]);
    expect(valeur(await store.readMarkers()).map((m) => m.id)).toEqual(["reelle", "absente"]);
    expect((await journal(store)).filter((e) => e.action === "SUPPRESSION_GROUPEE").map((e) => e.details)).toEqual(["nb=1", "nb=3"]);
  });

  it("ne fait rien pour une liste vide", async () => {
    const { store } = await storeDeTest();
    expect(valeur(await store.deleteMany(TABLE, [], "gerant"))).toBe(0);
    expect(await journal(store)).toEqual([]);
    expect(valeur(await store.lireMeta("tombstones_sync"))).toBeUndefined();
  });

  it("met à jour un marqueur existant sur place", async () => {
    const horloge = horlogeManuelle();
    const { store } = await storeDeTest(horloge.lire);
    valeur(await store.deleteMany(TABLE, ["a", "b"], "gerant"));
    horloge.avancer(60_000);
    valeur(await store.deleteMany(TABLE, ["a"], "caisse"));
    expect(valeur(await store.readMarkers())).toEqual([
      { table: TABLE, id: "a", deleted_at: "2026-12-01T21:57:45.113Z", deleted_by: "caisse", version_enregistrement: 0 },
      { table: TABLE, id: "b", deleted_at: "2026-12-01T21:56:45.113Z", deleted_by: "gerant", version_enregistrement: 0 },
    ]);
  });

  it("ne garde que les 2000 derniers marqueurs", async () => {
    const { store } = await storeDeTest();
    const anciens = Array.from({ length: 2000 }, (_, i) => ({ table: TABLE, id: `m${i + 1}`, deleted_at: "t", deleted_by: "u" }));
    valeur(await store.ecrireMeta("tombstones_sync", anciens));
    valeur(await store.deleteMany(TABLE, ["m2001"], "gerant"));
    const ids = valeur(await store.readMarkers()).map((m) => m.id);
    expect(ids).toHaveLength(2000);
    expect(ids[0]).toBe("m2");
    expect(ids.at(-1)).toBe("m2001");
  });
});

describe("annulation d'une transaction qui échoue", () => {
  afterEach(() => vi.restoreAllMocks());

  it("laisse fiche, marqueurs et journal intacts quand l'entrée du journal ne peut s'écrire", async () => {
    const { store } = await storeDeTest();
    valeur(await store.upsert(TABLE, { id: "a1", op_uuid: "op-1", nom_client: "avant" }, "gerant"));
    valeur(await store.deleteMany(TABLE, ["a1"], "gerant"));
    const journalAvant = await journal(store);
    const marqueursAvant = valeur(await store.readMarkers());

    // The next journal entry gets the identifier of an existing one: its insertion fails last.
    vi.spyOn(crypto, "randomUUID").mockReturnValue(journalAvant[0]?.id as ReturnType<typeof crypto.randomUUID>);
    const recreation = await store.upsert(TABLE, { id: "a1", op_uuid: "op-2", nom_client: "après" }, "gerant");
    expect(recreation).toEqual({
      ok: false,
      message: "Enregistrement impossible : une entrée portant le même identifiant existe déjà.",
    });
    const suppression = await store.deleteMany(TABLE, ["a9"], "gerant");
    expect(suppression.ok).toBe(false);
    vi.restoreAllMocks();

    expect(valeur(await store.lireEnregistrement(TABLE, "a1"))).toBeUndefined();
    expect(valeur(await store.readMarkers())).toEqual(marqueursAvant);
    expect(await journal(store)).toEqual(journalAvant);
    expect(valeur(await store.verify())).toEqual({ intact: true, total: 2 });
  });
});

describe("upsert d'une fiche relue", () => {
  afterEach(() => vi.restoreAllMocks());

  it("écrit en une seule transaction une fiche renvoyée avec sa version", async () => {
    const { store } = await storeDeTest();
    const lue = valeur(await store.upsert(TABLE, { id: "a1", nom_client: "M. Arsène Mabiala", statut: "Expiré" }, "gerant"));
    const transactions = vi.spyOn(IDBDatabase.prototype, "transaction");
    const { op_uuid: _ancienne, ...sansOperation } = lue;
    const v2 = valeur(await store.upsert(TABLE, { ...sansOperation, statut: "Actif à jour" }, "gerant"));
    expect(transactions).toHaveBeenCalledTimes(1);
    expect(v2).toMatchObject({ version_enregistrement: 2, cree_le: lue.cree_le, statut: "Actif à jour" });
  });

  it("rend la fiche stockée quand on lui renvoie sa propre opération", async () => {
    const { store } = await storeDeTest();
    const stockee = valeur(await store.upsert(TABLE, { id: "a1", nom_client: "X" }, "gerant"));
    expect(valeur(await store.upsert(TABLE, { ...stockee, nom_client: "Y" }, "gerant"))).toEqual(stockee);
    expect(await journal(store)).toHaveLength(1);
  });

  it.each([
    ["un nombre écrit en texte", "3", 4],
    ["un texte entouré de blancs", " 5 ", 6],
    ["une fraction", 3.7, 4],
    ["un texte fractionnaire", "2.9", 3],
    ["un texte non numérique", "trois", 1],
    ["un texte vide", "", 1],
    ["une valeur absente", undefined, 1],
    ["null", null, 1],
    ["un booléen", true, 1],
    ["NaN", Number.NaN, 1],
    ["un nombre négatif", -2, 1],
  ])("suit une version stockée sous la forme d'%s", async (_cas, stockee, attendue) => {
    const { store, brut } = await storeDeTest();
    const db = await brut();
    await requete(db.transaction(TABLE, "readwrite").objectStore(TABLE).put({ id: "r1", op_uuid: "op-recu", version_enregistrement: stockee }));
    db.close();
    const fiche = valeur(await store.upsert(TABLE, { id: "r1", nom_client: "Z" }, "gerant"));
    expect(fiche.version_enregistrement).toBe(attendue);
  });

  it("corrige une version annoncée fausse ou des propriétés manquantes", async () => {
    const { store } = await storeDeTest();
    valeur(await store.upsert(TABLE, { id: "a1", nom_client: "X", formule_gym: "Carnet 10 séances", est_exemple: true }, "gerant"));
    const v2 = valeur(await store.upsert(TABLE, { id: "a1", nom_client: "Y", version_enregistrement: 7, cree_le: "faux" }, "gerant"));
    expect(v2).toMatchObject({ version_enregistrement: 2, nom_client: "Y", formule_gym: "Carnet 10 séances", est_exemple: true });
    expect(v2.cree_le).not.toBe("faux");
    expect((await journal(store)).map((e) => e.details)).toEqual(["version=1", "version=2"]);
  });
});
