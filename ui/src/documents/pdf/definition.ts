// The page description of a document content: a pure function, run wherever the PDF is rendered.
import type { Content, DynamicContent, TDocumentDefinitions, Watermark } from "pdfmake/interfaces";
import { filigrane } from "../modele/entrainement";
import type { ContenuDocument } from "../types";
import { GEOMETRIE } from "../types";
import { bandeau, doubleFilet, enTete, titres } from "./entete";
import { COULEURS, MARGES_PAGE } from "./mesures";
import { blocPaires } from "./paires";
import { blocSection, blocSommeEnLettres } from "./sections";
import { blocSignature } from "./signature";
import { blocTableau } from "./tableau";

export const POLICE_PAR_DEFAUT = "Roboto";

/** The page's place in the document; the sheet's size and orientation are for the screen, not the paper. */
function piedDePage(): DynamicContent {
  return (page, total) => ({
    columns: [
      { width: "*", text: "" },
      { width: "auto", text: `Page ${page} sur ${total}`, alignment: "right" },
    ],
    fontSize: 7.5,
    color: COULEURS.pied,
    margin: [MARGES_PAGE[0], 8, MARGES_PAGE[2], 16],
  });
}

/** Across every page, rising 30° from left to right, light enough to read the content through; its size keeps it within a portrait page. */
function marqueEntrainement(contenu: ContenuDocument, police: string): Watermark | undefined {
  const texte = filigrane(contenu);
  return texte ? { text: texte, font: police, bold: true, fontSize: 28, angle: 330, color: COULEURS.filigrane, opacity: 0.18 } : undefined;
}

export function definitionDocument(contenu: ContenuDocument, police = POLICE_PAR_DEFAUT): TDocumentDefinitions {
  const orientation = contenu.orientation ?? "portrait";
  const blocs: (Content | undefined)[] = [
    bandeau(orientation),
    enTete(contenu),
    doubleFilet(orientation),
    ...titres(contenu),
    ...blocPaires(contenu.pairesFiche, orientation),
    blocTableau(contenu, orientation),
    ...(contenu.sections ?? []).map(blocSection),
    blocSommeEnLettres(contenu.mentionSommeEnLettres),
    blocSignature(contenu),
  ];
  const watermark = marqueEntrainement(contenu, police);
  return {
    pageSize: "A4",
    pageOrientation: orientation,
    pageMargins: MARGES_PAGE,
    content: blocs.filter((bloc): bloc is Content => bloc !== undefined),
    footer: piedDePage(),
    defaultStyle: { font: police, fontSize: GEOMETRIE[orientation].policePdf, color: COULEURS.texte },
    info: { title: contenu.titre },
    ...(watermark ? { watermark } : {}),
  };
}
