// The PDF of member cards: each card drawn at its place in points, the QR code from the
// application's own encoder as filled squares, merged per row so a sheet stays small.

import type { CanvasElement, Content, TDocumentDefinitions } from "pdfmake/interfaces";
import { matriceQr } from "../../access/qr/matrice";
import { POLICE_PAR_DEFAUT } from "../pdf/definition";
import { COULEURS } from "../pdf/mesures";
import { CARTE_MM, INTERIEUR, MM_EN_POINTS, disposerCartes, type PositionCarte } from "./geometrie";
import { LIBELLE_CARTE, type CarteMembre, type ContenuCartes } from "./modele";

const pt = (mm: number) => Math.round(mm * MM_EN_POINTS * 100) / 100;
/** The standard's quiet zone, in modules, kept white around the code. */
const MARGE_QR = 4;

/** The dark modules as rectangles, one per run of a row, inside a square of `cote` points. */
export function rectanglesQr(texte: string, cote: number): CanvasElement[] {
  const { modules } = matriceQr(texte);
  const module = cote / (modules.length + 2 * MARGE_QR);
  const rectangles: CanvasElement[] = [];
  modules.forEach((ligne, y) => {
    let x = 0;
    while (x < ligne.length) {
      if (!ligne[x]) {
        x += 1;
        continue;
      }
      const debut = x;
      while (x < ligne.length && ligne[x]) x += 1;
      rectangles.push({ type: "rect", x: (debut + MARGE_QR) * module, y: (y + MARGE_QR) * module, w: (x - debut) * module, h: module, color: COULEURS.texte });
    }
  });
  return rectangles;
}

function texteA(x: number, y: number, largeur: number, contenu: Content): Content {
  return { absolutePosition: { x: pt(x), y: pt(y) }, columns: [{ width: pt(largeur), stack: [contenu] }] };
}

function carte(contenu: ContenuCartes, c: CarteMembre, { x, y }: PositionCarte): Content[] {
  const i = INTERIEUR;
  const largeur = CARTE_MM.largeur;
  const texteX = contenu.logo ? i.logo.x + i.logo.cote + 2 : i.marge;
  const blocs: Content[] = [
    {
      absolutePosition: { x: pt(x), y: pt(y) },
      canvas: [
        { type: "rect", x: 0, y: 0, w: pt(largeur), h: pt(CARTE_MM.hauteur), r: 6, lineWidth: 0.4, lineColor: COULEURS.cadre },
        { type: "rect", x: 0, y: 0, w: pt(largeur * 0.74), h: pt(i.bande), color: COULEURS.bleu },
        { type: "rect", x: pt(largeur * 0.74), y: 0, w: pt(largeur * 0.26), h: pt(i.bande), color: COULEURS.or },
      ],
    },
    texteA(x + texteX, y + i.organisme.y, largeur - texteX - i.marge, { text: contenu.organisme, bold: true, fontSize: i.organisme.taille, color: COULEURS.bleu }),
    texteA(x + i.marge, y + i.libelle.y, largeur - 2 * i.marge, { text: LIBELLE_CARTE, fontSize: i.libelle.taille, bold: true, color: COULEURS.libelle, characterSpacing: 1 }),
    texteA(x + i.marge, y + i.nom.y, i.nom.largeur, { text: c.nom, bold: true, fontSize: i.nom.taille }),
    texteA(x + i.marge, y + i.numero.y, i.nom.largeur, { text: `N° ${c.code}`, bold: true, fontSize: i.numero.taille, color: COULEURS.bleu }),
    texteA(x + i.marge, y + i.validite.y, i.nom.largeur, { text: c.validite, fontSize: i.validite.taille, color: COULEURS.enteteDroite }),
    { absolutePosition: { x: pt(x + i.qr.x), y: pt(y + i.qr.y) }, canvas: rectanglesQr(c.code, pt(i.qr.cote)) },
  ];
  if (contenu.logo) blocs.push({ absolutePosition: { x: pt(x + i.logo.x), y: pt(y + i.logo.y) }, image: contenu.logo, fit: [pt(i.logo.cote), pt(i.logo.cote)] });
  if (contenu.mention) blocs.push(texteA(x + i.marge, y + i.mention.y, largeur - 2 * i.marge, { text: contenu.mention, bold: true, fontSize: i.mention.taille, color: COULEURS.filigrane }));
  return blocs;
}

export function definitionCartes(contenu: ContenuCartes, police = POLICE_PAR_DEFAUT): TDocumentDefinitions {
  const disposition = disposerCartes(contenu.cartes.length, contenu.planche);
  const pages: Content[][] = Array.from({ length: disposition.pages }, () => []);
  contenu.cartes.forEach((c, n) => {
    const position = disposition.positions[n] as PositionCarte;
    pages[position.page]?.push(...carte(contenu, c, position));
  });
  const traits: CanvasElement[] = disposition.traits.map((t) => ({ type: "line", x1: pt(t.x1), y1: pt(t.y1), x2: pt(t.x2), y2: pt(t.y2), lineWidth: 0.5, lineColor: COULEURS.texte }));
  const content: Content[] = pages.map((blocs, numero) => ({
    stack: [...(traits.length > 0 ? [{ absolutePosition: { x: 0, y: 0 }, canvas: traits } satisfies Content] : []), ...blocs, { text: "" }],
    ...(numero > 0 ? { pageBreak: "before" as const } : {}),
  }));
  return {
    pageSize: { width: pt(disposition.largeurPage), height: pt(disposition.hauteurPage) },
    // pdfmake turns a page to the orientation named, whatever its width and height.
    pageOrientation: disposition.largeurPage > disposition.hauteurPage ? "landscape" : "portrait",
    pageMargins: 0,
    content,
    defaultStyle: { font: police, fontSize: 8, color: COULEURS.texte },
    info: { title: contenu.document.titre },
  };
}
