import { afterEach, describe, expect, it, vi } from "vitest";
import { CATALOGUE } from "../../data";
import { storeDeTest, valeur } from "../../data/store-de-test";
import type { Store } from "../../data";
import { chiffrer } from "./chiffrement";
import {
  MESSAGE_PHRASE_COURTE,
  MESSAGE_SAUVEGARDE_INVALIDE,
  avertissementRestauration,
  dateARevoir,
  instantDansNom,
  ouvrirSauvegarde,
  preparerSauvegarde,
  restaurerSauvegarde,
} from "./operations";

const PHRASE = "cadenas-42";
const encodeur = new TextEncoder();
const [ABONNES, COURS, PROGRAMMES, MACHINES, CAISSE] = CATALOGUE.map((m) => m.table) as [string, string, string, string, string];

async function etat(store: Store) {
  const tables = await Promise.all(CATALOGUE.map(async (m) => valeur(await store.lireTable(m.table))));
  return { tables, structure: valeur(await store.lireProfilStructure()), journal: valeur(await store.latest()) };
}

async function storeAvecExemples() {
  const { store } = await storeDeTest();
  valeur(await store.loadSamples("Patron"));
  return store;
}

/** A file as another device (or an attacker) could write it, at few iterations to keep tests quick. */
async function fichier(charge: unknown, modifier: (e: Record<string, unknown>) => void = () => undefined, iterations = 1000): Promise<Uint8Array> {
  const enveloppe: Record<string, unknown> = { ...(await chiffrer(charge, PHRASE, iterations)) };
  modifier(enveloppe);
  return encodeur.encode(JSON.stringify(enveloppe, (_cle, v) => (v instanceof Uint8Array ? Array.from(v) : v), 2));
}

afterEach(() => vi.restoreAllMocks());

describe("export then restore", () => {
  it("gives back exactly the exported tables and profile, with the journal entry", async () => {
    const store = await storeAvecExemples();
    const instant = new Date("2026-01-05T09:30:00.000Z");
    const { nomFichier, octets } = valeur(await preparerSauvegarde(store, PHRASE, instant));
    expect(nomFichier).toBe("fit-sauvegarde-1767605400000.keldra.json");
    const avant = await etat(store);
    valeur(await store.upsert(CAISSE, { id: "apres-la-sauvegarde", statut: "Réglée" }, "Patron"));
    valeur(await store.enregistrerStructure({ ...avant.structure, nomOrganisme: "Changé" }, "Patron"));

    expect(valeur(await restaurerSauvegarde(store, octets, PHRASE, "Patron"))).toEqual({ tables: 5, lignes: 15, structure: avant.structure });
    const apres = await etat(store);
    expect(apres.tables).toEqual(avant.tables);
    expect(apres.structure).toEqual(avant.structure);
    expect(apres.journal[0]).toMatchObject({ action: "RESTAURATION_SAUVEGARDE", utilisateur: "Patron", details: "tables=5;lignes=15" });
  });

  it("carries the receipt numbers given, so a new device restored from it never gives one again", async () => {
    const store = await storeAvecExemples();
    const premier = valeur(await store.numeroRecu(`${CAISSE}:a`));
    const second = valeur(await store.numeroRecu(`${CAISSE}:b`));
    const { octets } = valeur(await preparerSauvegarde(store, PHRASE));

    const { store: neuf } = await storeDeTest();
    valeur(await restaurerSauvegarde(neuf, octets, PHRASE, "Patron"));
    expect(valeur(await neuf.numeroRecu(`${CAISSE}:a`))).toBe(premier);
    const suivant = valeur(await neuf.numeroRecu(`${CAISSE}:c`));
    expect(suivant).not.toBe(premier);
    expect(suivant).not.toBe(second);
    expect(Number(suivant.slice(-6))).toBe(Number(second.slice(-6)) + 1);
  });

  it("a wrong passphrase, a short one or a damaged file changes nothing", async () => {
    const store = await storeAvecExemples();
    const { octets } = valeur(await preparerSauvegarde(store, PHRASE, new Date()));
    valeur(await store.upsert(CAISSE, { id: "apres-la-sauvegarde" }, "Patron"));
    const avant = await etat(store);
    const abime = octets.slice();
    abime[abime.length - 4] = abime[abime.length - 4] === 0x31 ? 0x32 : 0x31;
    expect(await restaurerSauvegarde(store, octets, "mauvaise-phrase", "Patron")).toEqual({ ok: false, message: MESSAGE_SAUVEGARDE_INVALIDE });
    expect(await restaurerSauvegarde(store, abime, PHRASE, "Patron")).toEqual({ ok: false, message: MESSAGE_SAUVEGARDE_INVALIDE });
    expect(await restaurerSauvegarde(store, octets, "12345", "Patron")).toEqual({ ok: false, message: MESSAGE_PHRASE_COURTE });
    expect(await etat(store)).toEqual(avant);
  });
});

describe("a file that gained a byte order mark", () => {
  it("restores as the plain file does; a second mark is refused", async () => {
    const store = await storeAvecExemples();
    const { octets } = valeur(await preparerSauvegarde(store, PHRASE, new Date()));
    const marque = (n: number) => new Uint8Array([...Array.from({ length: n }, () => [0xef, 0xbb, 0xbf]).flat(), ...octets]);
    expect(valeur(await restaurerSauvegarde(store, marque(1), PHRASE, "Patron"))).toMatchObject({ tables: 5, lignes: 15 });
    expect(await restaurerSauvegarde(store, marque(2), PHRASE, "Patron")).toEqual({ ok: false, message: MESSAGE_SAUVEGARDE_INVALIDE });
  });
});

describe("the backup's date before anything is replaced", () => {
  // Noon in UTC reads as the same day in every time zone the tests run in.
  const INSTANT = new Date("2026-01-05T12:00:00.000Z");
  const AUTRE_JOUR = new Date("2026-02-07T12:00:00.000Z");

  it.each<[string, Date | undefined]>([
    ["fit-sauvegarde-1767614400000.keldra.json", INSTANT],
    ["fit-sauvegarde-1767614400000.keldra (1).json", INSTANT],
    ["Copie de fit-sauvegarde-1767614400000.keldra.json", INSTANT],
    ["sauvegarde du mois.json", undefined],
    ["fit-sauvegarde-12345678901234567.keldra.json", undefined],
  ])("the name %j announces %s", (nom, attendu) => {
    expect(instantDansNom(nom)).toEqual(attendu);
  });

  it("is said before the passphrase, and read again from the payload when the name said another day or none", async () => {
    expect(avertissementRestauration(INSTANT)).toBe("Sauvegarde du 05/01/2026 — les fiches saisies depuis seront remplacées.");
    const ouverte = valeur(await ouvrirSauvegarde(await fichier({ exporte_le: INSTANT.toISOString(), [CAISSE]: [] }), PHRASE));
    expect(ouverte.instant).toEqual(INSTANT);
    expect([INSTANT, new Date("2026-01-05T14:00:00.000Z"), AUTRE_JOUR, undefined].map((annoncee) => dateARevoir(annoncee, ouverte))).toEqual([false, false, true, true]);
    const sansDate = valeur(await ouvrirSauvegarde(await fichier({ exporte_le: "hier", [CAISSE]: [] }), PHRASE));
    expect([sansDate.instant, dateARevoir(undefined, sansDate)]).toEqual([undefined, false]);
  });
});

describe("what a payload restores", () => {
  it("only the module members holding arrays, skipping records without a text id, keeping __proto__ as data", async () => {
    const store = await storeAvecExemples();
    const avant = await etat(store);
    const charge = JSON.parse(
      `{"structure":"pas un objet","${ABONNES}":[{"id":"a1","__proto__":{"admin":true},"nom":"Mabiala"},{"nom":"sans id"},{"id":7},null,"texte"],` +
        `"${COURS}":[],"${PROGRAMMES}":{"id":"p1"},"${MACHINES}":null}`,
    );
    const resultat = valeur(await restaurerSauvegarde(store, await fichier(charge), PHRASE, "Patron"));
    expect(resultat).toEqual({ tables: 2, lignes: 1 });
    const apres = await etat(store);
    const [restaure] = apres.tables[0]!;
    expect(Object.keys(restaure!)).toEqual(["id", "__proto__", "nom"]);
    expect(Object.getPrototypeOf(restaure)).toBe(Object.prototype);
    expect((restaure as Record<string, unknown>)["admin"]).toBeUndefined();
    expect(apres.tables[1]).toEqual([]);
    expect(apres.tables.slice(2)).toEqual(avant.tables.slice(2));
    expect(apres.structure).toEqual(avant.structure);
  });
});

describe("a hostile or damaged envelope", () => {
  const cas: [string, (e: Record<string, unknown>) => void][] = [
    ["iterations above 10 000 000", (e) => (e["iterations"] = 10_000_001)],
    ["negative iterations", (e) => (e["iterations"] = -1)],
    ["fractional iterations", (e) => (e["iterations"] = 1.5)],
    ["iterations as text", (e) => (e["iterations"] = "1000")],
    ["a 15-byte salt", (e) => (e["sel"] = Array(15).fill(1))],
    ["a 17-byte salt", (e) => (e["sel"] = Array(17).fill(1))],
    ["a salt element above 255", (e) => (e["sel"] = [...Array(15).fill(1), 256])],
    ["a salt in Base64", (e) => (e["sel"] = "AAAAAAAAAAAAAAAAAAAAAA==")],
    ["an 11-byte IV", (e) => (e["iv"] = Array(11).fill(1))],
    ["a 13-byte IV", (e) => (e["iv"] = Array(13).fill(1))],
    ["data shorter than the tag", (e) => (e["donnees"] = Array(15).fill(1))],
    ["no data", (e) => delete e["donnees"]],
  ];

  it.each(cas)("%s is refused at once, before any key derivation", async (_nom, modifier) => {
    const store = await storeAvecExemples();
    const avant = await etat(store);
    const hostile = await fichier({ [CAISSE]: [] }, modifier);
    const derivation = vi.spyOn(crypto.subtle, "deriveKey");
    const resultat = await restaurerSauvegarde(store, hostile, PHRASE, "Patron");
    expect(resultat).toEqual({ ok: false, message: MESSAGE_SAUVEGARDE_INVALIDE });
    expect(derivation).not.toHaveBeenCalled();
    expect(await etat(store)).toEqual(avant);
  });

  it.each([
    ["absent", (e: Record<string, unknown>) => delete e["iterations"]],
    ["0", (e: Record<string, unknown>) => (e["iterations"] = 0)],
  ])("iterations %s means 600 000", async (_nom, modifier) => {
    const store = await storeAvecExemples();
    const octets = await fichier({ [CAISSE]: [] }, modifier, 600_000);
    const derivation = vi.spyOn(crypto.subtle, "deriveKey");
    expect(valeur(await restaurerSauvegarde(store, octets, PHRASE, "Patron"))).toEqual({ tables: 1, lignes: 0 });
    expect(derivation.mock.calls[0]?.[0]).toMatchObject({ iterations: 600_000 });
  });
});
