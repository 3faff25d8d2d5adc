import { beforeAll, describe, expect, it } from "vitest";
import { CATALOGUE, TABLE_RELANCES, type Store } from "../../data";
import { storeDeTest, valeur } from "../../data/store-de-test";
import { appliquerSauvegarde, MESSAGE_SAUVEGARDE_INVALIDE } from "../sauvegarde";
import { creerCles, type ClesSauvegarde } from "./cles";
import { dossierEnMemoire, serviceDeTest } from "./essais";
import { ligneSauvegarde } from "./ligne";
import { CLE_REGLAGES_SAUVEGARDE_AUTO } from "./reglages";
import { ouvrirSauvegardeQuelconque } from "./restauration";

const PHRASE = "phrase du club Atlas";
const CAISSE = CATALOGUE[4]!.table;
let cles: ClesSauvegarde;
// One pair for the file: generating an RSA-3072 pair is the slow part.
beforeAll(async () => {
  cles = await creerCles(PHRASE, 1000);
});

async function storeAvecExemples() {
  const { store } = await storeDeTest();
  valeur(await store.loadSamples("Patron"));
  return store;
}

const tables = async (store: Store) => Promise.all(CATALOGUE.map(async (m) => valeur(await store.lireTable(m.table))));

describe("when the automatic backups run", () => {
  it("at the first unlock of each day, and every time sharing stops; never before activation", async () => {
    const store = await storeAvecExemples();
    const { fichiers, dossier } = dossierEnMemoire();
    let maintenant = new Date(2026, 0, 5, 8, 2);
    const service = serviceDeTest(store, dossier, () => maintenant);

    await service.auDeverrouillage();
    await service.apresPartage();
    expect(fichiers.size).toBe(0);

    const instants = () => [...fichiers.keys()].map((n) => new Date(Number(/\d+/.exec(n)![0])));
    valeur(await service.activer(cles, "Patron"));
    expect(instants()).toEqual([new Date(2026, 0, 5, 8, 2)]);
    maintenant = new Date(2026, 0, 5, 14, 30);
    await service.auDeverrouillage();
    expect(instants()).toEqual([new Date(2026, 0, 5, 8, 2)]);
    // The day keeps its newest backup.
    await service.apresPartage();
    expect(instants()).toEqual([new Date(2026, 0, 5, 14, 30)]);
    maintenant = new Date(2026, 0, 6, 7, 55);
    await service.auDeverrouillage();
    await service.auDeverrouillage();
    expect(instants()).toEqual([new Date(2026, 0, 5, 14, 30), new Date(2026, 0, 6, 7, 55)]);
    expect(ligneSauvegarde(service.reglages.value!, new Date(2026, 0, 6, 9, 0))).toEqual({ alerte: false, texte: "Dernière sauvegarde : aujourd'hui 07:55" });

    valeur(await service.desactiver("Patron"));
    maintenant = new Date(2026, 0, 7, 8, 0);
    await service.auDeverrouillage();
    await service.apresPartage();
    expect(instants()).toHaveLength(2);
    const journal = valeur(await store.latest(2)).map((e) => [e.utilisateur, e.action, e.cible, e.details]);
    expect(journal).toEqual([
      ["Patron", "DESACTIVATION_SAUVEGARDE_AUTO", "sauvegarde_automatique", ""],
      ["Patron", "ACTIVATION_SAUVEGARDE_AUTO", "sauvegarde_automatique", "Documents/KELDRA Gymora/Sauvegardes"],
    ]);
  });

  it("keeps the reason of a failure, tries again at the next unlock, and thins the folder after each backup", async () => {
    const store = await storeAvecExemples();
    const { fichiers, dossier } = dossierEnMemoire();
    let panne = true;
    let maintenant = new Date(2026, 0, 5, 8, 2);
    const service = serviceDeTest(store, { ...dossier, ecrire: (n, c) => (panne ? Promise.resolve({ ok: false, message: "Échec d'enregistrement local : disque plein" }) : dossier.ecrire(n, c)) }, () => maintenant);
    expect(await service.activer(cles, "Patron")).toEqual({
      ok: false,
      message: "Sauvegarde automatique activée, mais la première sauvegarde a échoué : Échec d'enregistrement local : disque plein",
    });
    for (let jour = 6; jour <= 9; jour++) {
      maintenant = new Date(2026, 0, jour, 8, 0);
      await service.auDeverrouillage();
    }
    expect(fichiers.size).toBe(0);
    expect(ligneSauvegarde(service.reglages.value!, maintenant)).toEqual({
      alerte: true,
      texte: "Dernière sauvegarde : aucune — aucune sauvegarde automatique depuis 3 jours : Échec d'enregistrement local : disque plein.",
    });
    // What the dashboard reads comes from the settings, as after a restart.
    expect(valeur(await store.lireParametre(CLE_REGLAGES_SAUVEGARDE_AUTO))).toMatchObject({ echec: { raison: "Échec d'enregistrement local : disque plein" } });

    panne = false;
    for (let jour = 10; jour <= 40; jour++) {
      maintenant = new Date(2026, 0, jour, 8, 0);
      await service.auDeverrouillage();
    }
    // 14 days (27 to 40), and the Sundays of the older weeks (25, 18, 11).
    expect(fichiers.size).toBe(17);
    expect(service.reglages.value?.echec).toBeUndefined();
  });
});

describe("restoring an automatic backup", () => {
  it("gives back its tables with the passphrase; a wrong passphrase or a changed byte changes nothing", async () => {
    const store = await storeAvecExemples();
    const { fichiers, dossier } = dossierEnMemoire();
    valeur(await serviceDeTest(store, dossier, () => new Date("2026-01-05T08:02:00.000Z")).activer(cles, "Patron"));
    const fichier = new TextEncoder().encode([...fichiers.values()][0]);
    const sauvegardees = await tables(store);
    valeur(await store.upsert(CAISSE, { id: "apres-la-sauvegarde" }, "Patron"));
    const avant = await tables(store);

    expect(await ouvrirSauvegardeQuelconque(fichier, "pas la phrase")).toEqual({ ok: false, message: MESSAGE_SAUVEGARDE_INVALIDE });
    const abime = fichier.slice();
    const position = new TextDecoder().decode(fichier).lastIndexOf('"donnees"') + 20;
    abime[position] = abime[position] === 0x41 ? 0x42 : 0x41;
    expect(await ouvrirSauvegardeQuelconque(abime, PHRASE)).toEqual({ ok: false, message: MESSAGE_SAUVEGARDE_INVALIDE });
    expect(await tables(store)).toEqual(avant);

    const ouverte = valeur(await ouvrirSauvegardeQuelconque(fichier, PHRASE));
    expect(ouverte.instant).toEqual(new Date("2026-01-05T08:02:00.000Z"));
    expect(valeur(await appliquerSauvegarde(store, ouverte, "Patron"))).toMatchObject({ tables: 5, lignes: 15 });
    expect(await tables(store)).toEqual(sauvegardees);
  });
});

describe("what an automatic backup carries", () => {
  it("the records of every table, the annex ones too, restored on another device", async () => {
    const store = await storeAvecExemples();
    valeur(await store.upsert(TABLE_RELANCES, { id: "r1", abonnement: "ex-abonnes-1", canal: "WhatsApp" }, "Patron"));
    const { fichiers, dossier } = dossierEnMemoire();
    valeur(await serviceDeTest(store, dossier).activer(cles, "Patron"));
    const fichier = new TextEncoder().encode([...fichiers.values()][0]);

    const { store: autre } = await storeDeTest();
    valeur(await appliquerSauvegarde(autre, valeur(await ouvrirSauvegardeQuelconque(fichier, PHRASE)), "Patron"));
    expect(valeur(await autre.lireTable(TABLE_RELANCES))).toEqual(valeur(await store.lireTable(TABLE_RELANCES)));
    expect(await tables(autre)).toEqual(await tables(store));
  });
});
