import { pbkdf2Sync } from "node:crypto";
import { afterEach, describe, expect, it, vi } from "vitest";
import { egalSansFuite, hacherSecret, hexVersOctets, nouveauSel } from "./hachage";

describe("credential hash", () => {
  afterEach(() => {
    vi.unstubAllGlobals();
  });

  it("matches the published PBKDF2-HMAC-SHA-256 vector", async () => {
    // RFC 7914, section 11: P = "passwd", S = "salt", c = 1 (first 32 bytes of the 64 given).
    expect(await hacherSecret("passwd", "73616c74", 1)).toBe("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc");
  });

  it("uses 600 000 iterations and the UTF-8 bytes of the secret as typed", async () => {
    const sel = "00112233445566778899aabbccddeeff";
    const attendu = pbkdf2Sync(Buffer.from(" Été 2026 ", "utf8"), Buffer.from(sel, "hex"), 600_000, 32, "sha256").toString("hex");
    expect(await hacherSecret(" Été 2026 ", sel)).toBe(attendu);
  });

  // A phone on the main device's http:// address has no WebCrypto: the script derivation must give
  // the very bytes the server compares. Empty, accented and longer-than-a-block secrets included.
  const vecteurs: [string, string, number][] = [
    ["", "00112233445566778899aabbccddeeff", 1_000],
    ["482913", "a1b2c3d4e5f60718293a4b5c6d7e8f90", 1_000],
    ["Mot dé passe Été 2026 ✓", "00", 1_000],
    ["x".repeat(65) + "ç", "ffffffffffffffffffffffffffffffff", 3],
  ];
  it.each(vecteurs)("gives Node's PBKDF2 for %j with and without WebCrypto", async (secret, sel, iterations) => {
    const attendu = pbkdf2Sync(Buffer.from(secret, "utf8"), Buffer.from(sel, "hex"), iterations, 32, "sha256").toString("hex");
    expect(await hacherSecret(secret, sel, iterations)).toBe(attendu);
    vi.stubGlobal("crypto", { getRandomValues: crypto.getRandomValues.bind(crypto) });
    expect(globalThis.crypto.subtle).toBeUndefined();
    expect(await hacherSecret(secret, sel, iterations)).toBe(attendu);
  });

  it("differs with another salt", async () => {
    expect(await hacherSecret("123456", "00", 10)).not.toBe(await hacherSecret("123456", "01", 10));
  });

  it("refuses a salt that is not hex digits in pairs", async () => {
    await expect(hacherSecret("123456", "abc", 1)).rejects.toThrow("Sel du compte illisible.");
    await expect(hacherSecret("123456", "zz", 1)).rejects.toThrow();
    expect(() => hexVersOctets("0g")).toThrow();
  });

  it("draws 16-byte salts as 32 lower-case hex digits, different each time", () => {
    const sels = new Set(Array.from({ length: 20 }, nouveauSel));
    expect(sels.size).toBe(20);
    for (const sel of sels) expect(sel).toMatch(/^[0-9a-f]{32}$/);
  });

  it.each([
    ["abc", "abc", true],
    ["abc", "abd", false],
    ["abc", "abcd", false],
    ["", "", true],
    ["", "a", false],
  ])("compares %j and %j as %s", (a, b, egal) => {
    expect(egalSansFuite(a, b)).toBe(egal);
  });
});
