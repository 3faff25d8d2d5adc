import { createHash } from "node:crypto";
import { describe, expect, it } from "vitest";
import { condenserTextes } from "./sha256-lots";

const hex = (octets: Uint8Array) => Buffer.from(octets).toString("hex");
const reference = (texte: string) => createHash("sha256").update(Buffer.from(new TextEncoder().encode(texte))).digest("hex");

describe("SHA-256 par lots", () => {
  it("rend les empreintes connues", () => {
    const octets = condenserTextes(["", "abc", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"]);
    expect([0, 1, 2].map((i) => hex(octets.subarray(32 * i, 32 * i + 32)))).toEqual([
      "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
      "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
      "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1",
    ]);
  });

  it("suit le codage UTF-8 du navigateur, autour de chaque bord de bloc", () => {
    // 55, 56 and 64 bytes are where the length spills into another block; accents, an emoji and a
    // lone surrogate (written as U+FFFD) change the byte count against the text's length.
    const textes = [55, 56, 63, 64, 65, 119, 120, 1000].map((n) => "x".repeat(n));
    textes.push("é".repeat(28), "Adhérent|€|🏋️|journal", "seul \ud800 demi", "a".repeat(5000) + "ç");
    const octets = condenserTextes(textes);
    expect(textes.map((_, i) => hex(octets.subarray(32 * i, 32 * i + 32)))).toEqual(textes.map(reference));
  });
});
