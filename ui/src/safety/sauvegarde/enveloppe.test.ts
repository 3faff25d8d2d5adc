import { describe, expect, it } from "vitest";
import { chiffrer, dechiffrer, MESSAGE_PHRASE_COURTE_CHIFFREMENT } from "./chiffrement";
import { ecrireEnveloppe, lireEnveloppe, type Enveloppe } from "./enveloppe";
import { lireJsonOctets } from "./jsonOctets";

const encodeur = new TextEncoder();
const texte = (octets: Uint8Array) => new TextDecoder().decode(octets);
const enTableaux = (e: Enveloppe) => ({ ...e, sel: Array.from(e.sel), iv: Array.from(e.iv), donnees: Array.from(e.donnees) });

describe("backup file", () => {
  it("holds the members in their order, bytes as numbers one per line, two-space indentation, no BOM", async () => {
    const charge = { application: "com.keldra.gymora", note: "éçà" };
    const enveloppe = await chiffrer(charge, "phrase-secrete", 1000);
    const fichier = ecrireEnveloppe(enveloppe);
    const ecrit = texte(fichier);
    expect(ecrit).toBe(JSON.stringify(enTableaux(enveloppe), null, 2));
    expect(Object.keys(JSON.parse(ecrit))).toEqual(["version", "algorithme", "kdf", "iterations", "sel", "iv", "donnees"]);
    expect(ecrit.startsWith('{\n  "version": 1,\n  "algorithme": "AES-256-GCM",\n  "kdf": "PBKDF2-SHA-256",\n  "iterations": 1000,\n  "sel": [\n    ')).toBe(true);
    expect(fichier[0]).toBe(0x7b);
    const lu = JSON.parse(ecrit);
    expect([lu.sel.length, lu.iv.length, lu.donnees.length]).toEqual([16, 12, encodeur.encode(JSON.stringify(charge)).length + 16]);
    expect(await dechiffrer(lireEnveloppe(fichier)!, "phrase-secrete")).toEqual(charge);
  });

  it("draws a fresh salt and IV for every backup, and refuses a passphrase under 6 characters", async () => {
    const [a, b] = await Promise.all([chiffrer({ x: 1 }, "123456", 1000), chiffrer({ x: 1 }, "123456", 1000)]);
    expect(a.sel).not.toEqual(b.sel);
    expect(a.iv).not.toEqual(b.iv);
    expect(a.donnees).not.toEqual(b.donnees);
    await expect(chiffrer({ x: 1 }, "12345", 1000)).rejects.toThrow(MESSAGE_PHRASE_COURTE_CHIFFREMENT);
  });
});

describe("reading a file as JSON", () => {
  const valides = [
    '{"sel":[0,1,255],"a":"x\\"y\\u00e9","b":[1.5,-2,1e2,"t",null,true,false,{}],"c":{"__proto__":{"pollue":1}},"d":[]}',
    ' [ 0 , 10 ,\r\n\t 255 ] ',
    "[256, 7]",
    "[7]",
    '"é"',
    "-0.5e-3",
    '{"a":1,"a":2}',
    "[[1,2],[300]]",
  ];
  const invalides = ["", "{", "[1,]", "[01]", "[1 2]", '{"a" 1}', "{'a':1}", "[1]x", "tru", '"\\x"', "[1,,2]", '{"a":1,}', "\uFEFF{}", "[-]"];
  const normal = (v: unknown): unknown =>
    v instanceof Uint8Array ? Array.from(v) : Array.isArray(v) ? v.map(normal) : v && typeof v === "object" ? Object.fromEntries(Object.entries(v).map(([k, x]) => [k, normal(x)])) : v;

  it.each(valides)("reads %s as JSON.parse does", (source) => {
    const lu = lireJsonOctets(encodeur.encode(source));
    expect(normal(lu)).toEqual(JSON.parse(source));
    expect(Object.getPrototypeOf({})).not.toHaveProperty("pollue");
  });

  it.each(invalides)("refuses %j as JSON.parse does", (source) => {
    expect(() => JSON.parse(source)).toThrow();
    expect(() => lireJsonOctets(encodeur.encode(source))).toThrow();
  });
});
