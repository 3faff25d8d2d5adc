// The top of every page description: band, three header columns, double rule, title and subtitle.
import type { Content } from "pdfmake/interfaces";
import type { ContenuDocument, Orientation } from "../types";
import { GEOMETRIE } from "../types";
import { imageEmbarquee } from "./images";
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

/** The right column's lines, empty parts skipped; the date line is always there. */
export function lignesEnteteDroite(contenu: ContenuDocument): string[] {
  return [
    ...contenu.structure.mentionsDroite.split(/\r?\n/),
    contenu.reference ? `Réf. : ${contenu.reference}` : "",
    `Date : ${contenu.dateDocument}`,
  ].filter((ligne) => ligne.trim() !== "");
}

export function enTete(contenu: ContenuDocument): Content {
  const { structure } = contenu;
  const logo = structure.afficherLogo ? imageEmbarquee(structure.logoDataUrl) : undefined;
  return {
    columns: [
      {
        width: "*",
        stack: [structure.nomOrganisme, ...structure.niveaux].map((ligne) => ({ text: ligne })),
        fontSize: 9.5,
        bold: true,
        color: COULEURS.bleu,
        alignment: "left",
      },
      logo
        ? { width: LARGEUR_COLONNE_LOGO, image: logo, fit: [96, 54], alignment: "center" }
        : { width: LARGEUR_COLONNE_LOGO, text: "" },
      {
        width: "*",
        stack: lignesEnteteDroite(contenu).map((ligne) => ({ text: ligne })),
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
