// The top of every page description: band, three header columns, double rule, title and subtitle.
import type { Content } from "pdfmake/interfaces";
import { enteteDocument, lignesDroite } from "../modele/entete";
import type { ContenuDocument, Orientation } from "../types";
import { GEOMETRIE } from "../types";
import { COULEURS, largeursBandeau } from "./mesures";

export const LARGEUR_COLONNE_LOGO = 108;

export function bandeau(orientation: Orientation): Content {
  const { bleu, or } = largeursBandeau(orientation);
  return {
    canvas: [
      { type: "rect", x: 0, y: 0, w: bleu, h: 5, color: COULEURS.bleu },
      { type: "rect", x: bleu, y: 0, w: or, h: 5, color: COULEURS.or },
    ],
    margin: [0, 0, 0, 10],
  };
}

export function enTete(contenu: ContenuDocument): Content {
  const entete = enteteDocument(contenu);
  return {
    columns: [
      {
        width: "*",
        stack: [entete.organisme, ...entete.niveaux].map((ligne) => ({ text: ligne })),
        fontSize: 9.5,
        bold: true,
        color: COULEURS.bleu,
        alignment: "left",
      },
      entete.logo
        ? { width: LARGEUR_COLONNE_LOGO, image: entete.logo, fit: [96, 54], alignment: "center" }
        : { width: LARGEUR_COLONNE_LOGO, text: "" },
      {
        width: "*",
        stack: lignesDroite(entete).map((ligne) => ({ text: ligne })),
        fontSize: 8.5,
        color: COULEURS.enteteDroite,
        alignment: "right",
      },
    ],
    columnGap: 10,
    margin: [0, 0, 0, 10],
  };
}

export function doubleFilet(orientation: Orientation): Content {
  const largeur = GEOMETRIE[orientation].largeurUtilePdf;
  return {
    canvas: [
      { type: "line", x1: 0, y1: 0, x2: largeur, y2: 0, lineWidth: 1.5, lineColor: COULEURS.bleu },
      { type: "line", x1: 0, y1: 3, x2: largeur, y2: 3, lineWidth: 0.8, lineColor: COULEURS.or },
    ],
    margin: [0, 0, 0, 14],
  };
}

export function titres(contenu: ContenuDocument): Content[] {
  const sousTitre = contenu.sousTitre?.trim() ? contenu.sousTitre : undefined;
  const titre: Content = {
    text: contenu.titre.toUpperCase(),
    fontSize: 13.5,
    bold: true,
    color: COULEURS.texte,
    alignment: "center",
    margin: [0, 0, 0, sousTitre ? 4 : 12],
  };
  if (!sousTitre) return [titre];
  return [titre, { text: sousTitre, fontSize: 8.5, color: COULEURS.libelle, alignment: "center", margin: [0, 0, 0, 12] }];
}
