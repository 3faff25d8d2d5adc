// The certificate's and the diploma's PDF page description: a pure function of the request, the
// publisher's images and the font family, laid out to the point.
import type { Content, ContentCanvas, TDocumentDefinitions } from "pdfmake/interfaces";
import { IDENTITE } from "../../identite";
import { DEVISE_EDITEUR, MARQUE_EDITEUR, NOM_MANAGER, NUMERO_SUPPORT, TITRE_SIGNATAIRE, VILLE_DELIVRANCE } from "../editeur";
import type { DemandeCertificat } from "./demande";
import { textePdf, titreCertificat } from "./demande";

export interface ImagesEditeur {
  logo: string;
  signature: string;
  cachet: string;
}

const BLEU = "#1D3F91";
const OR = "#E8A808";
const ARDOISE = "#334155";
const GRIS = "#475569";
const PIED = "#5A6070";
const TEXTE = "#111318";

export const MARGES_CERTIFICAT: [number, number, number, number] = [36, 32, 36, 40];
export const LARGEUR_UTILE = { portrait: 523, landscape: 770 } as const;

function bandeau(largeur: number): Content {
  const bleu = Math.round(0.74 * largeur);
  const canvas: ContentCanvas["canvas"] = [
    { type: "rect", x: 0, y: 0, w: bleu, h: 8, color: BLEU },
    { type: "rect", x: bleu, y: 0, w: largeur - bleu, h: 8, color: OR },
  ];
  return { canvas, margin: [0, 0, 0, 14] };
}

function entete(demande: DemandeCertificat, images: ImagesEditeur): Content {
  return {
    columns: [
      {
        width: "*",
        stack: [
          { text: MARQUE_EDITEUR, bold: true, fontSize: 16, color: BLEU },
          { text: DEVISE_EDITEUR, italics: true, fontSize: 8.5, color: GRIS },
          { text: `WhatsApp officiel : ${NUMERO_SUPPORT}`, fontSize: 8.5, color: ARDOISE, margin: [0, 3, 0, 0] },
        ],
      },
      { width: 130, stack: [{ image: images.logo, fit: [120, 60], alignment: "center" }] },
      {
        width: "*",
        alignment: "right",
        stack: [
          { text: `Réf. : ${demande.reference}`, bold: true, fontSize: 9 },
          { text: `Réussite : ${demande.dateReussite}`, fontSize: 8.5, color: ARDOISE },
          { text: `Délivré le : ${demande.dateDelivrance}`, fontSize: 8.5, color: ARDOISE },
        ],
      },
    ],
    margin: [0, 0, 0, 12],
  };
}

function doubleFilet(largeur: number): Content {
  return {
    canvas: [
      { type: "line", x1: 0, y1: 0, x2: largeur, y2: 0, lineWidth: 1.8, lineColor: BLEU },
      { type: "line", x1: 0, y1: 3, x2: largeur, y2: 3, lineWidth: 0.9, lineColor: OR },
    ],
    margin: [0, 0, 0, 20],
  };
}

function tableau(demande: DemandeCertificat): Content {
  const application = `${IDENTITE.nom} (v${IDENTITE.version})`;
  const parcours: [string, string] =
    demande.typeTitre === "diplome"
      ? ["Parcours validé", "Intégralité des 5 modules métier"]
      : ["Module validé", `${demande.moduleNom ?? ""} — Note ${demande.note ?? ""}/20`];
  const lignes: [string, string][] = [
    ["Application métier", application],
    parcours,
    ["Date de réussite / Date de délivrance", `${demande.dateReussite} / ${demande.dateDelivrance}`],
  ];
  return {
    table: {
      widths: ["*", "*"],
      body: lignes.map(([libelle, valeur]) => [{ text: libelle, bold: true, fillColor: "#F8FAFC" }, { text: valeur }]),
    },
    layout: {
      hLineWidth: () => 0.75,
      vLineWidth: () => 0.75,
      hLineColor: () => "#94A3B8",
      vLineColor: () => "#94A3B8",
      paddingLeft: () => 8,
      paddingRight: () => 8,
      paddingTop: () => 6,
      paddingBottom: () => 6,
    },
    margin: [20, 0, 20, 20],
  };
}

function signature(demande: DemandeCertificat, images: ImagesEditeur): Content {
  return {
    columns: [
      { width: "*", text: "" },
      {
        width: 270,
        alignment: "center",
        stack: [
          { text: `Fait à ${VILLE_DELIVRANCE}, le ${demande.dateDelivrance}`, fontSize: 9, color: GRIS, margin: [0, 0, 0, 4] },
          { text: `POUR ${MARQUE_EDITEUR}`, bold: true, fontSize: 8.5, color: BLEU },
          { text: TITRE_SIGNATAIRE, bold: true, fontSize: 12, color: TEXTE, margin: [0, 2, 0, 8] },
          {
            columns: [
              { width: "*", text: "" },
              { width: "auto", stack: [{ image: images.signature, fit: [118, 76] }] },
              { width: "auto", stack: [{ image: images.cachet, fit: [94, 94] }] },
              { width: "*", text: "" },
            ],
            columnGap: 10,
            margin: [0, 0, 0, 8],
          },
          { canvas: [{ type: "line", x1: 20, y1: 0, x2: 250, y2: 0, lineWidth: 1.2, lineColor: OR }], margin: [0, 0, 0, 6] },
          { text: NOM_MANAGER, bold: true, fontSize: 11.5, color: BLEU },
        ],
      },
    ],
    unbreakable: true,
  };
}

/**
 * The table, then the signature under it. A landscape page is too short for both one under the
 * other (the signature, never split, would go to a second page): there they stand side by side.
 */
function basDePage(demande: DemandeCertificat, images: ImagesEditeur): Content[] {
  if (demande.orientation === "portrait") return [tableau(demande), signature(demande, images)];
  return [{ columns: [{ width: "*", stack: [tableau(demande)] }, { width: 270, stack: [signature(demande, images)] }], columnGap: 12 }];
}

export function definitionCertificat(demande: DemandeCertificat, images: ImagesEditeur, police: string): TDocumentDefinitions {
  const largeur = LARGEUR_UTILE[demande.orientation];
  return {
    pageSize: "A4",
    pageOrientation: demande.orientation,
    pageMargins: MARGES_CERTIFICAT,
    info: { title: titreCertificat(demande) },
    defaultStyle: { font: police, fontSize: 10, color: TEXTE },
    content: [
      bandeau(largeur),
      entete(demande, images),
      doubleFilet(largeur),
      { text: titreCertificat(demande), alignment: "center", bold: true, fontSize: 17, color: BLEU, margin: [0, 0, 0, 10] },
      { text: "Décerné à", alignment: "center", fontSize: 11, color: PIED, margin: [0, 0, 0, 4] },
      { text: demande.apprenant, alignment: "center", bold: true, fontSize: 20, color: TEXTE, margin: [0, 0, 0, 14] },
      { text: textePdf(demande), alignment: "center", fontSize: 11.5, lineHeight: 1.5, margin: [20, 0, 20, 18] },
      ...basDePage(demande, images),
    ],
    footer: (page, total) => ({
      columns: [
        { width: "*", text: `${MARQUE_EDITEUR} — ${DEVISE_EDITEUR} · ${NUMERO_SUPPORT}` },
        { width: "auto", text: `Réf. ${demande.reference} · Page ${page} sur ${total}`, alignment: "right" },
      ],
      fontSize: 7.5,
      color: PIED,
      margin: [36, 8, 36, 14],
    }),
  };
}
