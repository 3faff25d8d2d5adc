import { describe, expect, it } from "vitest";
import { MESSAGE_IMAGE_REFUSEE, TAILLE_IMAGE_MAX_OCTETS, imageSure, type DecodeurImage } from "./imageDocument";
import { lireImage } from "./lecture";

const octets = (...valeurs: number[]) => new Uint8Array(valeurs);
const texte = (s: string) => new TextEncoder().encode(s);
const PNG = Uint8Array.from(
  Buffer.from("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==", "base64"),
);
const JPEG = octets(0xff, 0xd8, 0xff, 0xe0, 0, 16, ...texte("JFIF"));
const WEBP = Uint8Array.from(Buffer.from("UklGRhoAAABXRUJQVlA4TA0AAAAvAAAAEAcQERGIiP4HAA==", "base64"));
/** A PNG signature over bytes that hold no image: what a damaged or mislabelled file looks like. */
const PNG_ABIME = new Uint8Array([...PNG.subarray(0, 8), ...texte("ceci n'est pas une image")]);

function avecTaille(debut: Uint8Array, taille: number): Uint8Array {
  const tout = new Uint8Array(taille);
  tout.set(debut);
  return tout;
}

const LISIBLES = [PNG, JPEG, WEBP, avecTaille(PNG, TAILLE_IMAGE_MAX_OCTETS - 1)];

/** Stands for the engine's decoder: it opens the sample images and nothing else. */
const decodeur: DecodeurImage = async (image) => {
  const lu = new Uint8Array(await image.arrayBuffer());
  return LISIBLES.some((l) => l.length === lu.length && l.every((o, i) => o === lu[i]));
};

describe("images accepted for the documents", () => {
  it.each([
    ["PNG", PNG, "image/png"],
    ["JPEG", JPEG, "image/jpeg"],
    ["WebP", WEBP, "image/webp"],
    ["PNG just under the size limit", avecTaille(PNG, TAILLE_IMAGE_MAX_OCTETS - 1), "image/png"],
    // Claimed types and names play no part: only the bytes do.
    ["GIF", texte("GIF89a\x01\x00"), null],
    ["SVG", texte('<svg xmlns="http://www.w3.org/2000/svg" onload="alert(1)"/>'), null],
    ["text", texte("bonjour"), null],
    ["RIFF that is not WebP", new Uint8Array([...texte("RIFF"), 36, 0, 0, 0, ...texte("WAVEfmt ")]), null],
    ["PNG cut before its signature ends", PNG.subarray(0, 5), null],
    ["damaged bytes behind a PNG signature", PNG_ABIME, null],
    ["PNG of 2 MB", avecTaille(PNG, TAILLE_IMAGE_MAX_OCTETS), null],
    ["empty file", new Uint8Array(0), null],
  ])("%s", async (_nom, contenu, type) => {
    const lu = await lireImage(new Blob([Uint8Array.from(contenu)], { type: "image/png" }), decodeur);
    if (type === null) {
      expect(lu).toEqual({ ok: false, message: MESSAGE_IMAGE_REFUSEE });
      return;
    }
    expect(lu.ok).toBe(true);
    if (!lu.ok) return;
    expect(lu.dataUrl.startsWith(`data:${type};base64,`)).toBe(true);
    const decode = Buffer.from(lu.dataUrl.slice(lu.dataUrl.indexOf(",") + 1), "base64");
    expect(decode.equals(Buffer.from(contenu))).toBe(true);
  });

  it("the refusal states the rule: PNG, JPEG or WebP under 2 MB", () => {
    expect(MESSAGE_IMAGE_REFUSEE).toMatch(/PNG, JPEG ou WebP de moins de 2 Mo/);
  });
});

describe("stored image addresses placed on a page", () => {
  const adresse = `data:image/png;base64,${Buffer.from(PNG).toString("base64")}`;
  it.each([
    [adresse, adresse],
    ["data:image/jpeg;base64,/9j/4AAQ", "data:image/jpeg;base64,/9j/4AAQ"],
    ["data:image/webp;base64,UklGRg==", "data:image/webp;base64,UklGRg=="],
    ["data:image/svg+xml;base64,PHN2Zz4=", undefined],
    ["data:image/png,%89PNG", undefined],
    ["data:image/png;charset=utf-8;base64,iVBORw0KGgo=", undefined],
    ["javascript:alert(1)", undefined],
    ["https://exemple.org/logo.png", undefined],
    [`${adresse}" onerror="alert(1)`, undefined],
    [`${adresse}><script>alert(1)</script>`, undefined],
    ["", undefined],
    [undefined, undefined],
  ])("%s", (entree, attendu) => {
    expect(imageSure(entree)).toBe(attendu);
  });
});
