// The page description of a receipt: an A5 page, or a page of the 80 mm roll as long as the
// receipt. One column, read top to bottom as a cashier hands it over.
import type { Content, TableCell, TDocumentDefinitions, Watermark } from "pdfmake/interfaces";
import { enteteDocument } from "../modele/entete";
import { filigrane } from "../modele/entrainement";
import { PAPIERS_RECU } from "../modele/formatRecu";
import type { ContenuRecu } from "../modele/recu";
import { signatureDocument } from "../modele/signature";
import { POLICE_PAR_DEFAUT } from "./definition";
import { COULEURS } from "./mesures";

function entete(recu: ContenuRecu, largeur: number, police: number): Content[] {
  const entete = enteteDocument(recu.document);
  return [
    {
      canvas: [
        { type: "rect", x: 0, y: 0, w: Math.round(largeur * 0.74), h: 4, color: COULEURS.bleu },
        { type: "rect", x: Math.round(largeur * 0.74), y: 0, w: largeur - Math.round(largeur * 0.74), h: 4, color: COULEURS.or },
      ],
      margin: [0, 0, 0, 8],
    },
    ...(entete.logo ? [{ image: entete.logo, fit: [Math.min(96, largeur / 2), 48], alignment: "center", margin: [0, 0, 0, 4] } satisfies Content] : []),
    { text: entete.organisme, bold: true, color: COULEURS.bleu, fontSize: police + 2, alignment: "center" },
    ...[...entete.niveaux, ...entete.mentions].map((ligne): Content => ({ text: ligne, fontSize: police - 1, color: COULEURS.enteteDroite, alignment: "center" })),
    {
      canvas: [{ type: "line", x1: 0, y1: 0, x2: largeur, y2: 0, lineWidth: 1.2, lineColor: COULEURS.bleu }],
      margin: [0, 6, 0, 8],
    },
  ];
}

function corps(recu: ContenuRecu, police: number): Content[] {
  const lignes = recu.lignes.map((ligne): TableCell[] => {
    const montant = ligne.valeur === recu.montant;
    return [
      { text: ligne.libelle, color: COULEURS.libelle, fontSize: police - 0.5 },
      { text: ligne.valeur, bold: montant, color: montant ? COULEURS.bleu : COULEURS.texte, fontSize: montant ? police + 2 : police, alignment: "right" },
    ];
  });
  return [
    { text: recu.titre.toUpperCase(), bold: true, fontSize: police + 3, alignment: "center", margin: [0, 0, 0, 2] },
    ...(recu.mention ? [{ text: recu.mention, italics: true, color: COULEURS.filigrane, fontSize: police - 1, alignment: "center" } satisfies Content] : []),
    { text: `Date : ${recu.document.dateDocument}`, fontSize: police - 1, color: COULEURS.libelle, alignment: "center", margin: [0, 0, 0, 8] },
    {
      table: { widths: ["auto", "*"], body: lignes },
      layout: {
        hLineWidth: (i, noeud) => (i === 0 || i === noeud.table.body.length ? 0 : 0.5),
        vLineWidth: () => 0,
        hLineColor: () => COULEURS.cadre,
        paddingLeft: () => 0,
        paddingRight: () => 0,
        paddingTop: () => 3,
        paddingBottom: () => 3,
      },
    },
    {
      table: {
        widths: ["*"],
        body: [[{ text: [{ text: "Arrêté à la somme de : ", bold: true, color: COULEURS.bleu }, { text: `${recu.enLettres}.`, bold: true }] }]],
      },
      layout: {
        hLineWidth: () => 0.8,
        vLineWidth: () => 0.8,
        hLineColor: () => COULEURS.bleu,
        vLineColor: () => COULEURS.bleu,
        fillColor: () => COULEURS.fondMontant,
        paddingLeft: () => 6,
        paddingRight: () => 6,
        paddingTop: () => 5,
        paddingBottom: () => 5,
      },
      fontSize: police,
      margin: [0, 8, 0, 0],
    },
  ];
}

function signature(recu: ContenuRecu, police: number): Content | undefined {
  const signature = signatureDocument(recu.document);
  if (!signature) return undefined;
  const images: Content[] = [
    ...(signature.signature ? [{ image: signature.signature, fit: [90, 54], alignment: "center" } satisfies Content] : []),
    ...(signature.cachet ? [{ image: signature.cachet, fit: [60, 60], alignment: "center" } satisfies Content] : []),
  ];
  return {
    stack: [
      { text: signature.lieuEtDate, fontSize: police - 1, color: COULEURS.libelle, margin: [0, 0, 0, 3] },
      { text: signature.fonction, bold: true, fontSize: police, margin: [0, 0, 0, 4] },
      ...(signature.importee
        ? [...images, { text: signature.mention, italics: true, fontSize: police - 2.5, color: COULEURS.ardoise } satisfies Content]
        : [{ text: signature.mention, fontSize: police - 1.5, color: COULEURS.pied, margin: [0, 10, 0, 22] } satisfies Content]),
      ...(signature.signataire ? [{ text: signature.signataire, bold: true, fontSize: police, color: COULEURS.bleu } satisfies Content] : []),
    ],
    alignment: "center",
    unbreakable: true,
    margin: [0, 14, 0, 0],
  };
}

function marqueEntrainement(recu: ContenuRecu, police: string): Watermark | undefined {
  const texte = filigrane(recu.document);
  return texte ? { text: texte, font: police, bold: true, fontSize: recu.format === "A5" ? 18 : 10, angle: 330, color: COULEURS.filigrane, opacity: 0.18 } : undefined;
}

export function definitionRecu(recu: ContenuRecu, police = POLICE_PAR_DEFAUT): TDocumentDefinitions {
  const papier = PAPIERS_RECU[recu.format];
  const largeur = papier.largeurPdf - 2 * papier.margePdf;
  const blocs = [...entete(recu, largeur, papier.police), ...corps(recu, papier.police), signature(recu, papier.police)];
  const watermark = marqueEntrainement(recu, police);
  return {
    pageSize: { width: papier.largeurPdf, height: papier.hauteurPdf ?? "auto" },
    pageOrientation: "portrait",
    pageMargins: papier.margePdf,
    content: blocs.filter((bloc): bloc is Content => bloc !== undefined),
    defaultStyle: { font: police, fontSize: papier.police, color: COULEURS.texte },
    info: { title: recu.titre },
    ...(watermark ? { watermark } : {}),
  };
}
