// The signature block: one unsplittable column at the right of the page.
import type { Column, Content } from "pdfmake/interfaces";
import { signatureDocument, type SignatureDocument } from "../modele/signature";
import type { ContenuDocument } from "../types";
import { COULEURS } from "./mesures";

export const LARGEUR_SIGNATURE = 240;

function visuels(signature: SignatureDocument): Content[] {
  if (!signature.importee) {
    return [{ text: signature.mention, fontSize: 8, color: COULEURS.pied, margin: [0, 18, 0, 32] }];
  }
  const images: Column[] = [
    ...(signature.signature ? [{ width: "auto", stack: [{ image: signature.signature, fit: [105, 64] }] } satisfies Column] : []),
    ...(signature.cachet ? [{ width: "auto", stack: [{ image: signature.cachet, fit: [72, 72] }] } satisfies Column] : []),
  ];
  return [
    {
      columns: [{ width: "*", text: "" }, ...images, { width: "*", text: "" }],
      columnGap: 8,
      margin: [0, 2, 0, 6],
    },
    { text: signature.mention, fontSize: 7, italics: true, color: COULEURS.ardoise, margin: [0, 0, 0, 4] },
  ];
}

export function blocSignature(contenu: ContenuDocument): Content | undefined {
  const signature = signatureDocument(contenu);
  if (!signature) return undefined;
  return {
    columns: [
      { width: "*", text: "" },
      {
        width: LARGEUR_SIGNATURE,
        alignment: "center",
        stack: [
          { text: signature.lieuEtDate, fontSize: 8.5, color: COULEURS.libelle, margin: [0, 0, 0, 5] },
          { text: signature.fonction, fontSize: 10, bold: true, margin: [0, 0, 0, 8] },
          ...visuels(signature),
          ...(signature.signataire ? [{ text: signature.signataire, fontSize: 10, bold: true, color: COULEURS.bleu } satisfies Column] : []),
        ],
      },
    ],
    unbreakable: true,
    margin: [0, 18, 0, 0],
  };
}
