import { describe, expect, it } from "vitest";
import { MESSAGE_IMAGE_ILLISIBLE, TAILLE_IMAGE_MAX_OCTETS, lireImage } from "./images";

const octets = (...valeurs: number[]) => new Uint8Array(valeurs);
const texte = (s: string) => new TextEncoder().encode(s);
const PNG = octets(0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13);
const JPEG = octets(0xff, 0xd8, 0xff, 0xe0, 0, 16);
const WEBP = new Uint8Array([...texte("RIFF"), 36, 0, 0, 0, ...texte("WEBPVP8 ")]);

function avecTaille(debut: Uint8Array, taille: number): Uint8Array {
  const tout = new Uint8Array(taille);
  tout.set(debut);
  return tout;
}

describe("images accepted for the documents", () => {
  it.each([
    ["PNG", PNG, "image/png"],
    ["JPEG", JPEG, "image/jpeg"],
    ["WebP", WEBP, "image/webp"],
    // Claimed types and names play no part: only the bytes do.
    ["GIF", texte("GIF89a\x01\x00"), null],
    ["SVG", texte('<svg xmlns="http://www.w3.org/2000/svg" onload="alert(1)"/>'), null],
    ["text", texte("bonjour"), null],
    ["RIFF that is not WebP", new Uint8Array([...texte("RIFF"), 36, 0, 0, 0, ...texte("WAVEfmt ")]), null],
    ["PNG cut before its signature ends", PNG.subarray(0, 5), null],
    ["PNG just under the size limit", avecTaille(PNG, TAILLE_IMAGE_MAX_OCTETS - 1), "image/png"],
    ["PNG of 2 MB", avecTaille(PNG, TAILLE_IMAGE_MAX_OCTETS), null],
    ["empty file", new Uint8Array(0), null],
  ])("%s", async (_nom, contenu, type) => {
    const lu = await lireImage(new Blob([Uint8Array.from(contenu)], { type: "image/png" }));
    if (type === null) {
      expect(lu).toEqual({ ok: false, message: MESSAGE_IMAGE_ILLISIBLE });
      return;
    }
    expect(lu.ok).toBe(true);
    if (!lu.ok) return;
    expect(lu.dataUrl.startsWith(`data:${type};base64,`)).toBe(true);
    const decode = Buffer.from(lu.dataUrl.slice(lu.dataUrl.indexOf(",") + 1), "base64");
    expect(decode.equals(Buffer.from(contenu))).toBe(true);
  });
});
