import { describe, expect, it, vi } from "vitest";
import { droitsDe } from "../../access";
import { PROFIL_STRUCTURE_DEFAUT, TABLES_FICHES, type FicheRecue, type Store } from "../../data";
import { horlogeManuelle, storeDeTest, valeur } from "../../data/store-de-test";
import { exporterPaquetSync, importerPaquetSync, MESSAGE_SANS_COMPTE_SYNC, refusSync, type DependancesExport } from "./actions";
import { MESSAGE_PAQUET_INVALIDE, messageImport, preparerPaquet } from "./echange";
import { MESSAGE_IMPORT_ANNULE } from "./origine";
import { compteDeTest as compte } from "../../access/compte-de-test";

const ABONNES = "abonnes_salle_fitness";
const CAISSE = "caisse_salle_fitness";


const contexte = (store: Store, role: string | null = "proprietaire") => ({
  store: { ok: true as const, valeur: store },
  compte: role ? compte(role) : null,
  droits: droitsDe(role),
});

const fiche = (id: string, version: number, nom: string): FicheRecue => ({
  id,
  op_uuid: `op-${id}-${version}`,
  version_enregistrement: version,
  cree_le: "2026-01-01T00:00:00.000Z",
  modifie_le: "2026-01-02T00:00:00.000Z",
  est_exemple: false,
  est_formation: false,
  nom_client: nom,
});

const marqueur = (table: string, id: string, deleted_at = "2026-02-01T00:00:00.000Z") => ({ table, id, deleted_at, deleted_by: "poste2" });

async function importer(store: Store, paquet: unknown) {
  return importerPaquetSync(contexte(store), typeof paquet === "string" ? paquet : JSON.stringify(paquet));
}

describe("import d'un paquet", () => {
  it("ajoute, remplace, ignore, signale les conflits et applique les suppressions, avec un seul message", async () => {
    const { store } = await storeDeTest();
    valeur(await store.synchronisation.stockerRecus(ABONNES, [fiche("plus-ancien", 2, "A"), fiche("plus-recent", 5, "B"), fiche("egal", 3, "C"), fiche("supprime", 1, "D")]));
    const recus = [fiche("nouveau", 1, "N"), fiche("plus-ancien", 7, "A2"), fiche("plus-recent", 4, "B2"), fiche("egal", 3, "C2")];
    const bilan = valeur(await importer(store, { tables: { [ABONNES]: recus }, tombstones: [marqueur(ABONNES, "supprime"), marqueur("journal", "x")] }));

    expect(messageImport(bilan)).toBe("Synchronisation : 1 ajouté(s), 1 mis à jour, 1 supprimé(s), 1 conflit(s) à arbitrer.");
    expect(bilan.conflits).toEqual([{ table: ABONNES, id: "egal", local: fiche("egal", 3, "C"), distant: fiche("egal", 3, "C2"), source: "paquet" }]);
    const stockes = new Map(valeur(await store.lireTable(ABONNES)).map((f) => [f.id, f]));
    // Stored as received: the other device's version and operation stay.
    expect(stockes.get("plus-ancien")).toEqual(fiche("plus-ancien", 7, "A2"));
    expect(stockes.get("nouveau")).toEqual(fiche("nouveau", 1, "N"));
    expect(stockes.get("plus-recent")?.nom_client).toBe("B");
    expect(stockes.get("egal")?.nom_client).toBe("C");
    expect(stockes.has("supprime")).toBe(false);
    expect(valeur(await store.readMarkers()).map((m) => `${m.table}|${m.id}`)).toEqual([`${ABONNES}|supprime`, "journal|x"]);
    expect(valeur(await store.latest()).map((e) => [e.action, e.cible, e.details])).toEqual([
      ["IMPORT_PAQUET_SYNC", "sync_locale", "ajoutes=1;remplaces=1;supprimes=1;conflits=1"],
      ["SYNC_TOMBSTONES", "sync_locale", "nb=1"],
    ]);
  });

  it("copie les fiches membre à membre, saute celles sans id texte et les tables qui ne sont pas des listes", async () => {
    const { store } = await storeDeTest();
    const texte = `{"tables":{
      "${ABONNES}":[{"id":"p1","__proto__":{"est_formation":true,"pollue":1},"nom_client":"X"},{"id":7,"nom_client":"Y"},{"nom_client":"Z"},null,"texte",["a"]],
      "${CAISSE}":{"id":"c1","numero_ticket":"T1"}
    }}`;
    const bilan = valeur(await importer(store, texte));
    expect([bilan.ajoutes, bilan.remplaces]).toEqual([1, 0]);
    const [p1] = valeur(await store.lireTable(ABONNES));
    expect(Object.getPrototypeOf(p1)).toBe(Object.prototype);
    expect(Object.hasOwn(p1!, "__proto__")).toBe(true);
    expect(p1!.est_formation).toBe(false);
    expect(({} as Record<string, unknown>)["pollue"]).toBeUndefined();
    expect(valeur(await store.lireTable(CAISSE))).toEqual([]);
  });

  it("garde les 2000 derniers marqueurs quand un paquet en apporte de nouveaux", async () => {
    const { store } = await storeDeTest();
    const anciens = Array.from({ length: 2000 }, (_, i) => marqueur(CAISSE, `ancien-${i}`));
    valeur(await store.mergeMarkers(anciens));
    const nouveaux = Array.from({ length: 5 }, (_, i) => marqueur(CAISSE, `nouveau-${i}`));
    // Without `tables`, only the deletions are imported.
    const bilan = valeur(await importer(store, { tombstones: [marqueur(CAISSE, "ancien-10", "2026-03-01T00:00:00.000Z"), ...nouveaux] }));
    expect([bilan.ajoutes, bilan.remplaces, bilan.supprimes]).toEqual([0, 0, 0]);
    const liste = valeur(await store.readMarkers());
    const ids = liste.map((m) => m.id);
    expect(ids).toHaveLength(2000);
    expect(ids[0]).toBe("ancien-5");
    // A marker received again keeps its place, with the new time.
    expect(liste[5]).toEqual(marqueur(CAISSE, "ancien-10", "2026-03-01T00:00:00.000Z"));
    expect(ids.slice(-5)).toEqual(nouveaux.map((m) => m.id));
  });

  it("un ancien paquet ne ramène pas une fiche supprimée, et son marqueur n'efface pas une version plus récente ailleurs", async () => {
    const poste1 = (await storeDeTest()).store;
    const poste2 = (await storeDeTest()).store;
    const exporter = async (store: Store) => valeur(await preparerPaquet(store, "poste", new Date())).texte;
    valeur(await poste2.upsert(ABONNES, { id: "x", nom_client: "v1" }, "proprietaire"));
    const ancien = await exporter(poste2);
    valeur(await importerPaquetSync(contexte(poste1), ancien));
    valeur(await poste1.deleteMany(ABONNES, ["x"], "proprietaire"));
    // The older packet holds the very version deleted here: it stays deleted.
    expect(valeur(await importerPaquetSync(contexte(poste1), ancien)).ajoutes).toBe(0);
    expect(valeur(await poste1.lireEnregistrement(ABONNES, "x"))).toBeUndefined();
    expect(valeur(await poste1.readMarkers())).toMatchObject([{ table: ABONNES, id: "x", version_enregistrement: 1 }]);
    valeur(await poste2.upsert(ABONNES, { id: "x", nom_client: "v2" }, "proprietaire"));
    valeur(await importerPaquetSync(contexte(poste2), await exporter(poste1)));
    expect(valeur(await poste2.lireEnregistrement(ABONNES, "x"))).toMatchObject({ nom_client: "v2", version_enregistrement: 2 });
  });

  it("une sauvegarde restaurée après une suppression n'écrase pas la version plus récente de l'autre appareil", async () => {
    const posteA = (await storeDeTest()).store;
    const posteB = (await storeDeTest()).store;
    const exporter = async (store: Store) => valeur(await preparerPaquet(store, "poste", new Date())).texte;
    valeur(await posteA.upsert(ABONNES, { id: "R", nom_client: "Mabiala", montant_verse: 0 }, "proprietaire"));
    valeur(await importerPaquetSync(contexte(posteB), await exporter(posteA)));
    for (const montant of [5000, 10000, 15000]) valeur(await posteB.upsert(ABONNES, { id: "R", montant_verse: montant }, "proprietaire"));

    const sauvegarde = valeur(await posteA.lireTable(ABONNES));
    valeur(await posteA.deleteMany(ABONNES, ["R"], "proprietaire"));
    valeur(await posteA.restaurerSauvegarde({ tables: [{ table: ABONNES, enregistrements: sauvegarde }] }, "proprietaire"));
    valeur(await importerPaquetSync(contexte(posteB), await exporter(posteA)));

    expect(valeur(await posteB.lireEnregistrement(ABONNES, "R"))).toMatchObject({ version_enregistrement: 4, montant_verse: 15000 });
  });

  it("garde la copie la plus récente d'un id répété et la compte une fois ; une fiche reçue n'est jamais d'entraînement", async () => {
    const { store } = await storeDeTest();
    const recus = [fiche("d", 2, "Ancienne"), fiche("d", 5, "Récente"), fiche("d", 3, "Moyenne"), { ...fiche("e", 1, "Cachée"), est_formation: true }];
    const bilan = valeur(await importer(store, { tables: { [ABONNES]: recus } }));
    expect([bilan.ajoutes, bilan.remplaces]).toEqual([2, 0]);
    expect(valeur(await store.lireTable(ABONNES))).toEqual([fiche("d", 5, "Récente"), fiche("e", 1, "Cachée")]);
    expect(valeur(await store.compterTables()).comptes[ABONNES]).toBe(2);
    expect(valeur(await store.latest())[0]?.details).toBe("ajoutes=2;remplaces=0;supprimes=0;conflits=0");
  });

  it("demande avant d'importer le paquet d'une autre structure, et n'écrit rien si on refuse", async () => {
    const { store } = await storeDeTest();
    valeur(await store.enregistrerStructure({ ...PROFIL_STRUCTURE_DEFAUT, nomOrganisme: "Gym Olympe" }, "proprietaire"));
    const depuis = (organisme: string) =>
      JSON.stringify({ organisme, tables: { [ABONNES]: [fiche("o", 1, "O")] }, tombstones: [marqueur(ABONNES, "x")] });
    const confirmer = vi.fn(async () => false);

    expect(await importerPaquetSync(contexte(store), depuis("Salle Atlas "), confirmer)).toEqual({ ok: false, message: MESSAGE_IMPORT_ANNULE });
    expect(confirmer.mock.calls).toEqual([["Ce paquet vient de « Salle Atlas ». Importer quand même ?"]]);
    expect(valeur(await store.lireTable(ABONNES))).toEqual([]);
    expect(valeur(await store.readMarkers())).toEqual([]);
    // Without a way to ask, a packet from another organisation is not imported either.
    expect(await importerPaquetSync(contexte(store), depuis("Salle Atlas"))).toEqual({ ok: false, message: MESSAGE_IMPORT_ANNULE });

    confirmer.mockResolvedValue(true);
    expect(valeur(await importerPaquetSync(contexte(store), depuis("Salle Atlas"), confirmer)).ajoutes).toBe(1);
    // Its own organisation, however typed, is not asked about.
    confirmer.mockClear();
    valeur(await importerPaquetSync(contexte(store), depuis(" gym  OLYMPE"), confirmer));
    valeur(await importerPaquetSync(contexte(store), JSON.stringify({ tables: {} }), confirmer));
    expect(confirmer).not.toHaveBeenCalled();
  });

  it("une fiche reçue sans version puis supprimée ne revient pas par l'échange croisé", async () => {
    const postes = [(await storeDeTest()).store, (await storeDeTest()).store];
    const sansVersion = { id: "nv", nom_client: "Sans version" };
    for (const poste of postes) valeur(await importerPaquetSync(contexte(poste), JSON.stringify({ tables: { [ABONNES]: [sansVersion] } })));
    valeur(await postes[0]!.deleteMany(ABONNES, ["nv"], "proprietaire"));
    const paquets = await Promise.all(postes.map(async (poste) => valeur(await preparerPaquet(poste, "poste", new Date())).texte));
    for (const [n, poste] of postes.entries()) valeur(await importerPaquetSync(contexte(poste), paquets[1 - n]!));
    for (const poste of postes) expect(valeur(await poste.lireTable(ABONNES))).toEqual([]);
  });

  it.each([
    ["un texte qui n'est pas du JSON", "{ pas du json"],
    ["un JSON qui n'est pas un objet", "[1, 2]"],
    ["une valeur nulle", "null"],
  ])("refuse %s", async (_cas, texte) => {
    const { store } = await storeDeTest();
    expect(await importer(store, texte)).toEqual({ ok: false, message: MESSAGE_PAQUET_INVALIDE });
  });
});

describe("export d'un paquet", () => {
  it("écrit les tables du catalogue sans les fiches d'entraînement, et les marqueurs tels que stockés", async () => {
    const horloge = horlogeManuelle("2026-12-01T21:56:45.113Z");
    const { store } = await storeDeTest(horloge.lire);
    valeur(await store.upsert(CAISSE, { id: "reelle", numero_ticket: "T1" }, "proprietaire"));
    valeur(await store.upsert(CAISSE, { id: "entrainement", numero_ticket: "T2" }, "proprietaire", true));
    valeur(await store.loadSamples("proprietaire"));
    valeur(await store.deleteMany(ABONNES, ["ex-module1-1"], "proprietaire"));
    const enregistrer = vi.fn<DependancesExport["enregistrer"]>(async (nom) => ({ ok: true, chemin: nom, message: `Fichier « ${nom} » téléchargé.` }));

    const resultat = await exporterPaquetSync(contexte(store), { enregistrer, maintenant: horloge.lire });

    const nom = `sync-fit-${Date.parse("2026-12-01T21:56:45.113Z")}.json`;
    expect(resultat).toEqual({ ok: true, valeur: `Paquet de synchronisation exporté (incluant 1 suppression(s)). Fichier « ${nom} » téléchargé.` });
    const [nomFichier, typeMime, base64, ouvrir] = enregistrer.mock.calls[0]!;
    expect([nomFichier, typeMime, ouvrir]).toEqual([nom, "application/json", false]);
    const texte = new TextDecoder().decode(Uint8Array.from(atob(base64), (c) => c.charCodeAt(0)));
    const paquet = JSON.parse(texte) as Record<string, unknown> & { tables: Record<string, FicheRecue[]> };
    expect(texte).toBe(JSON.stringify(paquet, null, 2));
    expect(Object.keys(paquet)).toEqual(["version_format", "appareil_emetteur", "organisme", "genere_le", "tables", "tombstones"]);
    expect(paquet.organisme).toBe("Mon Entreprise");
    expect(paquet.version_format).toBe(1);
    expect(paquet.genere_le).toBe("2026-12-01T21:56:45.113Z");
    expect(Object.keys(paquet.tables)).toEqual(TABLES_FICHES);
    expect(paquet.tables[CAISSE]!.map((f) => f.id).sort()).toEqual(["ex-module5-1", "ex-module5-2", "ex-module5-3", "reelle"]);
    expect(paquet.tombstones).toEqual(valeur(await store.readMarkers()));
  });

  it("dit l'échec d'enregistrement du fichier seul", async () => {
    const { store } = await storeDeTest();
    const enregistrer = async () => ({ ok: false, message: "Échec d'enregistrement local : disque plein" });
    expect(await exporterPaquetSync(contexte(store), { enregistrer, maintenant: () => new Date() })).toEqual({
      ok: false,
      message: "Échec d'enregistrement local : disque plein",
    });
  });
});

describe("droits, vérifiés au moment de l'échange", () => {
  it.each([
    ["personne n'est déverrouillé", null, MESSAGE_SANS_COMPTE_SYNC],
    ["un gestionnaire", "gestionnaire", refusSync("gestionnaire")],
  ])("%s : refus sans rien écrire ni enregistrer", async (_cas, role, message) => {
    const { store } = await storeDeTest();
    const enregistrer = vi.fn<DependancesExport["enregistrer"]>();
    expect(await exporterPaquetSync(contexte(store, role), { enregistrer, maintenant: () => new Date() })).toEqual({ ok: false, message });
    expect(enregistrer).not.toHaveBeenCalled();
    const paquet = JSON.stringify({ tables: { [ABONNES]: [fiche("a", 1, "A")] }, tombstones: [marqueur(ABONNES, "b")] });
    expect(await importerPaquetSync(contexte(store, role), paquet)).toEqual({ ok: false, message });
    expect(valeur(await store.lireTable(ABONNES))).toEqual([]);
    expect(valeur(await store.readMarkers())).toEqual([]);
  });
});
