import { describe, expect, it } from "vitest";
import { VISUELS_EDITEUR } from "./visuels";

/** Width and height from the PNG header. */
function taille(adresse: string): [number, number] {
  const octets = Buffer.from(adresse.replace(/^data:image\/png;base64,/, ""), "base64");
  expect(octets.subarray(1, 4).toString("latin1")).toBe("PNG");
  return [octets.readUInt32BE(16), octets.readUInt32BE(20)];
}

describe("the publisher's visuals", () => {
  it.each([
    ["logo", VISUELS_EDITEUR.logo, [292, 147]],
    ["signature", VISUELS_EDITEUR.signature, [460, 356]],
    ["cachet", VISUELS_EDITEUR.cachet, [440, 442]],
  ])("%s is an inline PNG at its layout's pixel size", (_, adresse, attendu) => {
    expect(adresse).toMatch(/^data:image\/png;base64,[A-Za-z0-9+/=]+$/);
    expect(taille(adresse)).toEqual(attendu);
  });
});
