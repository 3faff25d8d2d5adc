import { describe, expect, it } from "vitest";
import { base64EnTranches, jsonEnTranches } from "./tranches";

const texte = (octets: Uint8Array) => new TextDecoder().decode(octets);

describe("work cut into pieces", () => {
  const fiches = (n: number) => Array.from({ length: n }, (_, i) => ({ id: `f${i}`, nom: `Mme Ébène ${i} "💪"`, montant: i * 1000, vide: undefined }));
  it.each<[string, Record<string, unknown>]>([
    ["an empty payload", {}],
    ["members of every kind, in their order", { application: "com.keldra.gymora", exporte_le: "2026-01-05T08:02:00.000Z", structure: { nomOrganisme: "Salle \u2028Atlas" }, vide: [], nul: null, absent: undefined }],
    ["tables longer than a piece, and one exactly a piece", { a: fiches(1001), b: fiches(400), c: [null, 1, "x", [2]] }],
  ])("%s gives exactly JSON.stringify's bytes", async (_nom, charge) => {
    let cessions = 0;
    const octets = await jsonEnTranches(charge, async () => void cessions++);
    expect(texte(octets)).toBe(JSON.stringify(charge));
    expect(cessions).toBe(Object.values(charge).reduce<number>((t, v) => t + (Array.isArray(v) ? Math.ceil(v.length / 400) : 0), 0));
  });

  it.each([0, 1, 2, 3, 196_607, 196_608, 196_609, 600_001])("Base64 of %i bytes reads as one encoding of the whole", async (taille) => {
    const octets = Uint8Array.from({ length: taille }, (_, i) => (i * 7919) % 256);
    expect(await base64EnTranches(octets, () => Promise.resolve())).toBe(Buffer.from(octets).toString("base64"));
  });
});
