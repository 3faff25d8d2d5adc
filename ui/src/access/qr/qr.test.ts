import { describe, expect, it } from "vitest";
import { imageQr } from "./imageQr";
import { matriceQr } from "./matrice";
import { donneesQr } from "./message";

const ascii = (n: number) => "x".repeat(n);
const svgDe = (url: string) => decodeURIComponent(url.slice("data:image/svg+xml;charset=utf-8,".length));

describe("QR version and data codewords", () => {
  it.each([
    ["empty", 1, 0, ""],
    ["17 bytes", 1, 17, ascii(17)],
    ["18 bytes", 2, 18, ascii(18)],
    ["32 bytes", 2, 32, ascii(32)],
    ["33 bytes", 3, 33, ascii(33)],
    ["join link of 52 bytes", 3, 52, "http://10.0.0.5:47820/rejoindre-equipe?invite=042917"],
    ["join link of 56 bytes", 4, 56, "http://192.168.1.10:47820/rejoindre-equipe?invite=042917"],
    ["17 accented letters count 2 bytes each", 3, 34, "é".repeat(17)],
    ["192 bytes", 8, 192, ascii(192)],
    ["193 bytes, cut to 192", 8, 192, ascii(193)],
    ["300 bytes, cut to 192", 8, 192, ascii(300)],
  ])("%s: version %i holding %i bytes", (_cas, version, compte, texte: string) => {
    const { version: v, octetsDonnees } = donneesQr(texte);
    expect(v.numero).toBe(version);
    expect(octetsDonnees.length).toBe(v.octetsDonnees);
    // Mode 0100, then the 8-bit count straddling the first two bytes.
    expect(octetsDonnees[0] >> 4).toBe(0b0100);
    expect(((octetsDonnees[0] & 0x0f) << 4) | (octetsDonnees[1] >> 4)).toBe(compte);
    expect(matriceQr(texte).modules.length).toBe(v.taille);
  });

  it("ends the empty text with the terminator and alternate pad bytes, 236 first", () => {
    expect([...donneesQr("").octetsDonnees]).toEqual([0x40, 0x00, ...Array.from({ length: 17 }, (_, i) => (i % 2 ? 0x11 : 0xec))]);
  });

  it("keeps the first 192 bytes of a longer text", () => {
    const texte = ascii(191) + "AB";
    const { octetsDonnees } = donneesQr(texte);
    // After the 12-bit header, the last two codewords hold "x" (0x78), "A" (0x41) and the terminator: 8 4 | 1 0.
    expect(octetsDonnees[192]).toBe(0x84);
    expect(octetsDonnees[193]).toBe(0x10);
  });
});

describe("QR matrix", () => {
  it.each([0, 17, 18, 40, 60, 90, 120, 150, 192])("sets every module of a %i-byte code", (n) => {
    const { modules } = matriceQr(ascii(n));
    expect(modules.flat().filter((m) => m === null)).toHaveLength(0);
  });

  it("draws the three finder patterns and the dark module", () => {
    const { modules } = matriceQr("KELDRA");
    const n = modules.length;
    const bordure = [true, true, true, true, true, true, true];
    expect(modules[0].slice(0, 7)).toEqual(bordure);
    expect(modules[0].slice(n - 7)).toEqual(bordure);
    expect(modules[n - 1].slice(0, 7)).toEqual(bordure);
    expect(modules[7].slice(0, 8)).toEqual(new Array(8).fill(false));
    expect(modules[n - 8][8]).toBe(true);
  });
});

describe("QR image", () => {
  it("is an SVG data URL of the asked size with a quiet zone of four modules", () => {
    const url = imageQr("https://a.b/c", 200);
    expect(url.startsWith("data:image/svg+xml;charset=utf-8,%3Csvg%20xmlns%3D%22http%3A%2F%2Fwww.w3.org%2F2000%2Fsvg%22")).toBe(true);
    expect(url).toMatch(/^[A-Za-z0-9\-_.!~*'()%:+;,/=]*$/);
    const svg = svgDe(url);
    expect(svg).toMatch(/^<svg xmlns="http:\/\/www\.w3\.org\/2000\/svg" width="200" height="200" viewBox="0 0 29 29">/);
    expect(svg).toContain('fill="#FFFFFF"');
    expect(svg).toContain('<path fill="#111318" d="M4,4h1v1h-1zM5,4h1v1h-1z');
    expect(svgDe(imageQr("https://a.b/c"))).toContain('width="220" height="220"');
  });
});
