import { describe, expect, it } from "vitest";
import { PROFIL_STRUCTURE_DEFAUT } from "../../data";
import type { ContenuDocument } from "../types";
import { sansWebp } from "./webp";

const WEBP = "data:image/webp;base64,UklGRhoAAABXRUJQ";
const PNG = "data:image/png;base64,iVBORw0KGgo=";

function contenu(images: Partial<Record<"logoDataUrl" | "signatureDataUrl" | "cachetDataUrl", string>>): ContenuDocument {
  return {
    titre: "Reçu",
    dateDocument: "05/03/2025",
    structure: { ...PROFIL_STRUCTURE_DEFAUT, afficherLogo: true, apposerSignature: true, apposerCachet: true, ...images },
    entetes: [],
    lignes: [],
    signable: true,
  };
}

describe("WebP images before rendering", () => {
  it("are redrawn as PNG; PNG and JPEG pass unchanged", async () => {
    const pret = await sansWebp(contenu({ logoDataUrl: WEBP, signatureDataUrl: PNG }), async () => "data:image/png;base64,AAA");
    expect([pret.structure.logoDataUrl, pret.structure.signatureDataUrl]).toEqual(["data:image/png;base64,AAA", PNG]);
  });

  it("are left out when they cannot be redrawn, the other images kept", async () => {
    const pret = await sansWebp(contenu({ logoDataUrl: WEBP, cachetDataUrl: PNG }), () => Promise.reject(new Error("non")));
    expect([pret.structure.logoDataUrl, pret.structure.cachetDataUrl]).toEqual(["", PNG]);
  });
});
