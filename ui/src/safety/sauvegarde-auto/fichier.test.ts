import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { MESSAGE_SAUVEGARDE_INVALIDE } from "../sauvegarde";
import { chiffrerPourCles } from "./chiffrement";
import { creerCles, type ClesSauvegarde } from "./cles";
import { ecrireFichierAuto, lireFichierAuto } from "./fichier";
import { ouvrirSauvegardeQuelconque } from "./restauration";

const PHRASE = "phrase du club Atlas";
let cles: ClesSauvegarde;
let texte: string;
beforeAll(async () => {
  cles = await creerCles(PHRASE, 1000);
  texte = ecrireFichierAuto(await chiffrerPourCles(new TextEncoder().encode('{"application":"com.keldra.gymora"}'), cles, () => Promise.resolve()));
});
afterEach(() => vi.restoreAllMocks());

const encoder = (v: unknown) => new TextEncoder().encode(JSON.stringify(v, null, 2));

describe("the automatic backup file", () => {
  it("lists its members in a fixed order, two spaces of indentation, byte strings in Base64", () => {
    const lu = JSON.parse(texte);
    expect(Object.keys(lu)).toEqual(["version", "type", "algorithme", "enveloppe_cle", "cle_contenu", "cle_privee", "iv", "donnees"]);
    expect(texte).toBe(JSON.stringify(lu, null, 2));
    expect(Object.keys(lu.cle_privee)).toEqual(["format", "algorithme", "kdf", "iterations", "sel", "iv", "donnees"]);
    expect(lireFichierAuto(new TextEncoder().encode(texte))).toBeDefined();
  });

  const cas: [string, (f: Record<string, any>) => void][] = [
    ["iterations above 10 000 000", (f) => (f.cle_privee.iterations = 10_000_001)],
    ["iterations as text", (f) => (f.cle_privee.iterations = "1000")],
    ["a 15-byte salt", (f) => (f.cle_privee.sel = Buffer.alloc(15).toString("base64"))],
    ["an 11-byte IV", (f) => (f.iv = Buffer.alloc(11).toString("base64"))],
    ["a content key of the wrong size", (f) => (f.cle_contenu = Buffer.alloc(256).toString("base64"))],
    ["data shorter than the tag", (f) => (f.donnees = Buffer.alloc(15).toString("base64"))],
    ["data outside the Base64 alphabet", (f) => (f.donnees = "QU-D")],
    ["another way to lock the key", (f) => (f.enveloppe_cle = "RSA-OAEP-2048-SHA-1")],
    ["no private key", (f) => delete f.cle_privee],
  ];
  it.each(cas)("%s is refused at once, before any key derivation", async (_nom, modifier) => {
    const fichier = JSON.parse(texte);
    modifier(fichier);
    const derivation = vi.spyOn(crypto.subtle, "deriveKey");
    expect(await ouvrirSauvegardeQuelconque(encoder(fichier), PHRASE)).toEqual({ ok: false, message: MESSAGE_SAUVEGARDE_INVALIDE });
    expect(derivation).not.toHaveBeenCalled();
  });

  it("another device's private key cannot open this device's content key", async () => {
    const autres = await creerCles(PHRASE, 1000);
    const fichier = { ...JSON.parse(texte), cle_privee: autres.privee };
    expect(await ouvrirSauvegardeQuelconque(encoder(fichier), PHRASE)).toEqual({ ok: false, message: MESSAGE_SAUVEGARDE_INVALIDE });
    expect((await ouvrirSauvegardeQuelconque(new TextEncoder().encode(texte), PHRASE)).ok).toBe(true);
  });
});
