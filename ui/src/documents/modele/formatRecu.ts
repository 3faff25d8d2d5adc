// The paper receipts are printed on: an A5 sheet, or the 80 mm roll of a thermal receipt printer.
// One preference, chosen in the settings, A5 until then.

import { preferences, type MagasinTexte } from "../../data";

export type FormatRecu = "A5" | "80mm";

export const CLE_FORMAT_RECU = "keldra-recu-format-v1";
export const FORMAT_RECU_DEFAUT: FormatRecu = "A5";

export const LIBELLE_FORMAT_RECU: Readonly<Record<FormatRecu, string>> = Object.freeze({
  A5: "A5 (148 × 210 mm)",
  "80mm": "Ticket 80 mm (imprimante thermique)",
});

export interface PapierRecu {
  /** CSS page size of the print page; a roll has no fixed height. */
  taillePage: string;
  margeImpressionMm: number;
  /** PDF page width in points; the roll's page is as long as the receipt. */
  largeurPdf: number;
  /** A5 height in points; absent for the roll. */
  hauteurPdf?: number;
  margePdf: number;
  /** Width of the sheet drawn in the viewer, pixels at 96 per inch. */
  largeurFeuillePx: number;
  /** Base text size, points in the PDF and pixels on screen and paper. */
  police: number;
}

export const PAPIERS_RECU: Readonly<Record<FormatRecu, Readonly<PapierRecu>>> = Object.freeze({
  A5: Object.freeze({ taillePage: "A5 portrait", margeImpressionMm: 10, largeurPdf: 419.53, hauteurPdf: 595.28, margePdf: 28, largeurFeuillePx: 559, police: 10 }),
  "80mm": Object.freeze({ taillePage: "80mm auto", margeImpressionMm: 3, largeurPdf: 226.77, margePdf: 10, largeurFeuillePx: 302, police: 8.5 }),
});

export function estFormatRecu(valeur: unknown): valeur is FormatRecu {
  return valeur === "A5" || valeur === "80mm";
}

export function lireFormatRecu(magasin: MagasinTexte = preferences): FormatRecu {
  try {
    const valeur = magasin.lire(CLE_FORMAT_RECU, FORMAT_RECU_DEFAUT);
    return estFormatRecu(valeur) ? valeur : FORMAT_RECU_DEFAUT;
  } catch {
    return FORMAT_RECU_DEFAUT;
  }
}

/** A failed write is ignored, as for every preference. */
export function choisirFormatRecu(format: FormatRecu, magasin: MagasinTexte = preferences): FormatRecu {
  try {
    magasin.ecrire(CLE_FORMAT_RECU, format);
  } catch {
    // The preference store refuses (private mode, full): the receipts keep the default.
  }
  return format;
}
