import { describe, expect, it } from "vitest";
import { PROFIL_STRUCTURE_DEFAUT, type ProfilStructure } from "../../data";
import type { ContenuDocument } from "../types";
import type { DecodeurImage } from "./imageDocument";
import { messageVisuelsEcartes, sansVisuels, visuelsLisibles } from "./visuels";

const PNG = "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==";
const PNG_ABIME = `data:image/png;base64,${Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 1, 2, 3]).toString("base64")}`;
const GIF = `data:image/png;base64,${Buffer.from("GIF89a\x01\x00").toString("base64")}`;

const DRAPEAUX = { logo: "afficherLogo", signature: "apposerSignature", cachet: "apposerCachet" } as const;

/** Stands for the engine's decoder: only the intact sample opens. */
const decodeur: DecodeurImage = async (image) => Buffer.from(await image.arrayBuffer()).equals(Buffer.from(PNG.split(",")[1]!, "base64"));

function contenu(structure: Partial<ProfilStructure>): ContenuDocument {
  return {
    titre: "Reçu",
    dateDocument: "05/03/2025",
    structure: { ...PROFIL_STRUCTURE_DEFAUT, afficherLogo: true, apposerSignature: true, apposerCachet: true, ...structure },
    entetes: [],
    lignes: [],
    signable: true,
  };
}

describe("images checked before a PDF", () => {
  it.each([
    ["all intact", { logoDataUrl: PNG, signatureDataUrl: PNG, cachetDataUrl: PNG }, []],
    ["a damaged logo", { logoDataUrl: PNG_ABIME, signatureDataUrl: PNG }, ["logo"]],
    ["bytes of another type under a PNG label", { cachetDataUrl: GIF }, ["cachet"]],
    ["an address that is no inline image", { signatureDataUrl: "https://exemple.org/s.png", cachetDataUrl: PNG_ABIME }, ["signature", "cachet"]],
    // Not on the page, so nothing to say about it.
    ["a damaged logo that is not shown", { logoDataUrl: PNG_ABIME, afficherLogo: false }, []],
  ] as const)("%s", async (_nom, structure, ecartes) => {
    const verifies = await visuelsLisibles(contenu(structure), decodeur);
    expect(verifies.ecartes).toEqual(ecartes);
    const attendue = { ...contenu(structure).structure };
    for (const nom of ecartes) Object.assign(attendue, { [`${nom}DataUrl`]: "", [DRAPEAUX[nom]]: false });
    expect(verifies.contenu.structure).toEqual(attendue);
  });

  it("without images on request, every shown image is named", () => {
    const { contenu: sans, ecartes } = sansVisuels(contenu({ logoDataUrl: PNG, cachetDataUrl: PNG }));
    expect(ecartes).toEqual(["logo", "cachet"]);
    expect([sans.structure.afficherLogo, sans.structure.apposerCachet, sans.structure.logoDataUrl]).toEqual([false, false, ""]);
  });

  it.each([
    [["logo"], "Image illisible laissée de côté : logo — importez-la de nouveau dans Paramètres, « Visuels A4 »."],
    [["signature", "cachet"], "Images illisibles laissées de côté : signature, cachet — importez-les de nouveau dans Paramètres, « Visuels A4 »."],
  ])("names %j", (noms, attendu) => {
    expect(messageVisuelsEcartes(noms)).toBe(attendu);
  });
});
