import { describe, expect, it } from "vitest";
import { PROFIL_STRUCTURE_DEFAUT, type ProfilStructure } from "../../data";
import type { ContenuDocument } from "../types";
import { enteteDocument, lignesDroite } from "./entete";
import { signatureDocument, type SignatureDocument } from "./signature";

const PNG = "data:image/png;base64,AAAA";

function contenu(structure: Partial<ProfilStructure>, partiel: Partial<ContenuDocument> = {}): ContenuDocument {
  return {
    titre: "Reçu",
    dateDocument: "05/03/2025",
    structure: { ...PROFIL_STRUCTURE_DEFAUT, ...structure },
    entetes: [],
    lignes: [],
    signable: true,
    ...partiel,
  };
}

describe("header texts", () => {
  it.each<[string, Partial<ProfilStructure>, Partial<ContenuDocument>, string[], string | undefined]>([
    ["defaults, no reference", {}, {}, ["République du Congo", "Devise : FCFA (XAF)", "Date : 05/03/2025"], undefined],
    ["blank mention lines skipped, reference kept", { mentionsDroite: "A\r\n \nB" }, { reference: "CAI-1" }, ["A", "B", "Réf. : CAI-1", "Date : 05/03/2025"], undefined],
    ["no mentions: the date alone", { mentionsDroite: "" }, {}, ["Date : 05/03/2025"], undefined],
    ["logo shown", { afficherLogo: true, logoDataUrl: PNG }, {}, ["République du Congo", "Devise : FCFA (XAF)", "Date : 05/03/2025"], PNG],
    ["logo stored but not shown", { afficherLogo: false, logoDataUrl: PNG }, {}, ["République du Congo", "Devise : FCFA (XAF)", "Date : 05/03/2025"], undefined],
    ["logo that is no image of the documents", { afficherLogo: true, logoDataUrl: "data:image/svg+xml;base64,AA" }, {}, ["République du Congo", "Devise : FCFA (XAF)", "Date : 05/03/2025"], undefined],
  ])("%s", (_cas, structure, partiel, droite, logo) => {
    const entete = enteteDocument(contenu({ niveaux: ["Antenne de Poto-Poto"], ...structure }, partiel));
    expect(lignesDroite(entete)).toEqual(droite);
    expect(entete.logo).toBe(logo);
    expect([entete.organisme, ...entete.niveaux]).toEqual(["Mon Entreprise", "Antenne de Poto-Poto"]);
  });

  it("shows the date the rendering gives in place of the document's", () => {
    expect(enteteDocument(contenu({}, { dateDocument: "" }), "14/12/2026").date).toBe("Date : 14/12/2026");
  });
});

describe("signature texts", () => {
  it.each<[string, Partial<ProfilStructure>, Partial<SignatureDocument>]>([
    [
      "defaults: room for a handwritten signature",
      { villeSignature: " ", signataireFonction: "" },
      { lieuEtDate: "Fait à ________, le 05/03/2025", fonction: "Le Responsable", importee: false, mention: "Signature et cachet", signataire: "" },
    ],
    [
      "imported signature and stamp, signatory named",
      { apposerSignature: true, signatureDataUrl: PNG, apposerCachet: true, cachetDataUrl: PNG, signataireTitre: "M.", signataireNom: " Okemba " },
      { lieuEtDate: "Fait à Brazzaville, le 05/03/2025", signature: PNG, cachet: PNG, importee: true, mention: "Signature importée", signataire: "M. Okemba" },
    ],
    [
      "a stamp that is no image of the documents counts as absent",
      { apposerCachet: true, cachetDataUrl: 'data:image/png;base64,AA" onerror="x' },
      { importee: false, mention: "Signature et cachet" },
    ],
    ["a stored signature whose flag is off", { apposerSignature: false, signatureDataUrl: PNG }, { importee: false }],
  ])("%s", (_cas, structure, attendu) => {
    const signature = signatureDocument(contenu(structure));
    expect(signature).toMatchObject(attendu);
    if (!signature?.importee) expect(signature).not.toHaveProperty("signature");
  });

  it("is absent from a document that is not signable", () => {
    expect(signatureDocument(contenu({}, { signable: false }))).toBeUndefined();
  });
});
