import { pbkdf2Sync } from "node:crypto";
import { describe, expect, it } from "vitest";
import { pbkdf2Sha256, pbkdf2Sha256Direct } from "./pbkdf2Sha256";

const octets = (texte: string) => new TextEncoder().encode(texte);
const motifs = (n: number) => Uint8Array.from({ length: n }, (_, i) => (i * 37 + 11) & 0xff);

describe("PBKDF2-HMAC-SHA-256 in script", () => {
  // Keys and salts on either side of the block sizes where HMAC and SHA-256 change course: a key
  // longer than a block is hashed first; salt plus counter past 55 bytes takes a second block.
  it.each([
    ["an empty secret", octets(""), motifs(16), 1_001, 32],
    ["a PIN", octets("482913"), motifs(16), 2, 32],
    ["an accented password", octets("Mot dé passe Été ✓"), motifs(0), 1, 32],
    ["a key of exactly one block", motifs(64), motifs(51), 3, 32],
    ["a key longer than a block", motifs(65), motifs(52), 3, 32],
    ["a long salt", octets("salle"), motifs(120), 2, 20],
    ["a key longer than one digest", octets("passwd"), octets("salt"), 2, 70],
  ])("matches Node's PBKDF2 for %s", (_cas, secret, sel, iterations, longueur) => {
    const attendu = pbkdf2Sync(secret, sel, iterations, longueur, "sha256");
    expect(Buffer.from(pbkdf2Sha256Direct(secret, sel, iterations, longueur)).toString("hex")).toBe(attendu.toString("hex"));
  });

  it("pauses every thousand rounds and ends with the same key", () => {
    const etapes = pbkdf2Sha256(octets("482913"), motifs(16), 2_500, 32);
    let pauses = 0;
    let etape = etapes.next();
    for (; !etape.done; etape = etapes.next()) pauses++;
    expect(pauses).toBe(2);
    expect(Buffer.from(etape.value).toString("hex")).toBe(pbkdf2Sync("482913", motifs(16), 2_500, 32, "sha256").toString("hex"));
  });
});
