// The content's table as a pdfmake table: sizes by column count, spacing by density, alignments
// by cell layout, lines by position.
import type { Content, CustomTableLayout, Margins, TableCell } from "pdfmake/interfaces";
import type { AlignementHorizontal, ContenuDocument, Densite, DispositionCellule, Orientation } from "../types";
import { GEOMETRIE } from "../types";
import { COULEURS, espacementCellules, tailleTexteTableau, uniteDensite } from "./mesures";
import { texteCoupable } from "./motsLongs";

const LIGNE_EPAISSE = 0.9;
const LIGNE_FINE = 0.65;

/** Vertical alignment as extra room inside the cell, in the cell's own density unit. */
export function margeVerticale(disposition: DispositionCellule | undefined, densiteTableau: Densite): Margins | undefined {
  const u = uniteDensite(disposition?.pad ?? densiteTableau);
  switch (disposition?.v ?? "middle") {
    case "top":
      return [0, 0, 0, 2 * u];
    case "bottom":
      return [0, 2 * u, 0, 0];
    default:
      return (disposition?.pad ?? densiteTableau) === "confort" ? [0, u, 0, u] : undefined;
  }
}

/** Room for text inside one of `colonnes` equal columns: the column less its spacing and its widest lines. */
export function largeurTexteCellule(orientation: Orientation, colonnes: number, densite: Densite): number {
  return GEOMETRIE[orientation].largeurUtilePdf / colonnes - 2 * espacementCellules(densite, orientation).horizontal - LIGNE_EPAISSE;
}

function cellule(
  texte: Content,
  alignement: AlignementHorizontal,
  marge: Margins | undefined,
  style: Partial<{ bold: boolean; color: string; fillColor: string }>,
): TableCell {
  return { text: texte, alignment: alignement, ...(marge ? { margin: marge } : {}), ...style };
}

export function dispositionTableau(densite: Densite, orientation: Orientation): CustomTableLayout {
  const { horizontal, vertical } = espacementCellules(densite, orientation);
  return {
    hLineWidth: (i, noeud) => (i <= 1 || i === noeud.table.body.length ? LIGNE_EPAISSE : LIGNE_FINE),
    vLineWidth: (i, noeud) => (i === 0 || i === (noeud.table.widths?.length ?? 0) ? LIGNE_EPAISSE : LIGNE_FINE),
    hLineColor: (i, noeud) => (i === 0 || i === noeud.table.body.length ? COULEURS.ardoise : COULEURS.ligneInterieure),
    vLineColor: (i, noeud) =>
      i === 0 || i === (noeud.table.widths?.length ?? 0) ? COULEURS.ardoise : COULEURS.ligneInterieure,
    paddingLeft: () => horizontal,
    paddingRight: () => horizontal,
    paddingTop: () => vertical,
    paddingBottom: () => vertical,
  };
}

export function blocTableau(contenu: ContenuDocument, orientation: Orientation): Content | undefined {
  const colonnes = contenu.entetes.length;
  if (colonnes === 0) return undefined;
  const densite = contenu.densiteTableau ?? "normal";
  const taille = tailleTexteTableau(orientation, colonnes);
  const largeur = largeurTexteCellule(orientation, colonnes, densite);
  const texte = (valeur: string) => texteCoupable(valeur, largeur, taille);
  const parDefaut = (c: number): AlignementHorizontal => contenu.alignements?.[c] ?? "left";
  const entetes = contenu.entetes.map((titre, c) => {
    const disposition = contenu.alignementsEntetes?.[c];
    return cellule(texte(titre), disposition?.h ?? parDefaut(c), margeVerticale(disposition, densite), {
      bold: true,
      color: COULEURS.blanc,
      fillColor: COULEURS.bleu,
    });
  });
  const corps = contenu.lignes.map((ligne, r) =>
    Array.from({ length: colonnes }, (_, c) => {
      const disposition = contenu.alignementsCellules?.[r]?.[c];
      return cellule(
        texte(ligne[c] ?? ""),
        disposition?.h ?? parDefaut(c),
        margeVerticale(disposition, densite),
        r % 2 === 1 ? { fillColor: COULEURS.fondClair } : {},
      );
    }),
  );
  const totaux = (contenu.lignesTotaux ?? []).map((ligne) =>
    Array.from({ length: colonnes }, (_, c) =>
      cellule(texte(ligne[c] ?? ""), parDefaut(c), undefined, { bold: true, fillColor: COULEURS.totaux }),
    ),
  );
  return {
    table: {
      widths: Array.from({ length: colonnes }, () => "*"),
      headerRows: 1,
      dontBreakRows: true,
      body: [entetes, ...corps, ...totaux],
    },
    layout: dispositionTableau(densite, orientation),
    fontSize: taille,
    margin: [0, 0, 0, 8],
  };
}
