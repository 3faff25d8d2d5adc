// The signature block: one unsplittable column at the right of the page.
import type { Column, Content } from "pdfmake/interfaces";
import type { ContenuDocument } from "../types";
import { imageEmbarquee } from "./images";
import { COULEURS } from "./mesures";

export const LARGEUR_SIGNATURE = 240;

function images(contenu: ContenuDocument): Content[] {
  const { structure } = contenu;
  const signature = structure.apposerSignature ? imageEmbarquee(structure.signatureDataUrl) : undefined;
  const cachet = structure.apposerCachet ? imageEmbarquee(structure.cachetDataUrl) : undefined;
  const visuels: Column[] = [
    ...(signature ? [{ width: "auto", stack: [{ image: signature, fit: [105, 64] }] } satisfies Column] : []),
    ...(cachet ? [{ width: "auto", stack: [{ image: cachet, fit: [72, 72] }] } satisfies Column] : []),
  ];
  if (visuels.length === 0) {
    return [{ text: "Signature et cachet", fontSize: 8, color: COULEURS.pied, margin: [0, 18, 0, 32] }];
  }
  return [
    {
      columns: [{ width: "*", text: "" }, ...visuels, { width: "*", text: "" }],
      columnGap: 8,
      margin: [0, 2, 0, 6],
    },
    { text: "Signature importée", fontSize: 7, italics: true, color: COULEURS.ardoise, margin: [0, 0, 0, 4] },
  ];
}

export function blocSignature(contenu: ContenuDocument): Content | undefined {
  if (!contenu.signable) return undefined;
  const { structure } = contenu;
  const ville = structure.villeSignature.trim() || "________";
  const fonction = structure.signataireFonction.trim() || "Le Responsable";
  const signataire = [structure.signataireTitre, structure.signataireNom].map((t) => t.trim()).filter(Boolean).join(" ");
  return {
    columns: [
      { width: "*", text: "" },
      {
        width: LARGEUR_SIGNATURE,
        alignment: "center",
        stack: [
          { text: `Fait à ${ville}, le ${contenu.dateDocument}`, fontSize: 8.5, color: COULEURS.libelle, margin: [0, 0, 0, 5] },
          { text: fonction, fontSize: 10, bold: true, margin: [0, 0, 0, 8] },
          ...images(contenu),
          ...(signataire ? [{ text: signataire, fontSize: 10, bold: true, color: COULEURS.bleu } satisfies Column] : []),
        ],
      },
    ],
    unbreakable: true,
    margin: [0, 18, 0, 0],
  };
}
