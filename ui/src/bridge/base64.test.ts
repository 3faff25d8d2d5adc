import { describe, expect, it } from "vitest";
import { base64EnOctets, octetsEnBase64, TAILLE_TRANCHE_BASE64, texteEnBase64 } from "./base64";

function octetsMotif(longueur: number): Uint8Array {
  const octets = new Uint8Array(longueur);
  for (let i = 0; i < longueur; i += 1) octets[i] = (i * 31 + (i >> 8)) & 0xff;
  return octets;
}

describe("Base64 of file content", () => {
  it.each([0, 1, 2, 3, TAILLE_TRANCHE_BASE64 - 1, TAILLE_TRANCHE_BASE64, TAILLE_TRANCHE_BASE64 + 1, 100_003])(
    "encodes %i bytes exactly as the standard alphabet with padding, and decodes back",
    (longueur) => {
      const octets = octetsMotif(longueur);
      const base64 = octetsEnBase64(octets);
      expect(base64).toBe(Buffer.from(octets).toString("base64"));
      expect(Buffer.from(base64EnOctets(base64)).equals(octets)).toBe(true);
    },
  );

  it("encodes a text of over 100 kB with accents and emoji as UTF-8", () => {
    const texte = "Reçu n°5 — élève à l'haltère 🏋️ Œuvre ; ".repeat(2600);
    expect(new TextEncoder().encode(texte).length).toBeGreaterThan(100_000);
    const base64 = texteEnBase64(texte);
    expect(base64).toBe(Buffer.from(texte, "utf8").toString("base64"));
    expect(new TextDecoder().decode(base64EnOctets(base64))).toBe(texte);
  });

  it("gives the three bytes of ABC for QUJD", () => {
    expect(texteEnBase64("ABC")).toBe("QUJD");
    expect(base64EnOctets("QUJD")).toEqual(new Uint8Array([65, 66, 67]));
  });

  it("refuses the URL-safe alphabet when decoding", () => {
    expect(() => base64EnOctets("QU-D")).toThrow();
  });
});
