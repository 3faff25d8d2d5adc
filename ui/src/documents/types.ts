// The description of one A4 document, shared by the print page, the PDF and the viewer.
// Documents are composed on demand from the records and never stored.

import type { ProfilStructure } from "../data";

export type Orientation = "portrait" | "landscape";

/** "contrat" is only remembered: no screen composes it. */
export type TypeDocument = "fiche" | "liste" | "vierge" | "contrat";

export type Densite = "compact" | "normal" | "confort";
export type AlignementHorizontal = "left" | "center" | "right";
export type AlignementVertical = "top" | "middle" | "bottom";

/** Every member optional: an absent one falls back to the column, then to the defaults. */
export interface DispositionCellule {
  h?: AlignementHorizontal;
  v?: AlignementVertical;
  pad?: Densite;
}

export interface PaireFiche {
  libelle: string;
  valeur: string;
  estMontant: boolean;
  pleineLargeur: boolean;
}

export interface TableauSection {
  entetes: string[];
  lignes: string[][];
}

export interface SectionDocument {
  titre: string;
  paragraphes: string[];
  points?: string[];
  tableau?: TableauSection;
  /** A chart drawn by the application: its SVG markup, every text in it escaped, and its size in points. */
  dessin?: DessinSection;
  encadre?: "simple" | "juridique";
}

export interface DessinSection {
  svg: string;
  largeur: number;
  hauteur: number;
}

export interface ContenuDocument {
  titre: string;
  sousTitre?: string;
  reference?: string;
  /** JJ/MM/AAAA; the viewer shows today when empty. */
  dateDocument: string;
  structure: ProfilStructure;
  pairesFiche?: PaireFiche[];
  /** Empty: no table. */
  entetes: string[];
  /** Already formatted for display. */
  lignes: string[][];
  /** Under the body, in order: entries and exits where money goes both ways, the total, the samples' share. */
  lignesTotaux?: string[][];
  alignements?: AlignementHorizontal[];
  alignementsEntetes?: DispositionCellule[];
  /** Indexed [row][column] over the whole body. */
  alignementsCellules?: DispositionCellule[][];
  densiteTableau?: Densite;
  sections?: SectionDocument[];
  mentionSommeEnLettres?: string;
  signable: boolean;
  orientation?: Orientation;
  /** Composed from practice records: every rendering marks it as worthless. */
  entrainement?: boolean;
}

/** How a screen other than the module screen opens the viewer: the content is rebuilt per orientation. */
export interface DemandeDocument {
  nomBaseFichier: string;
  orientation: Orientation;
  construireOptions: (orientation: Orientation) => ContenuDocument;
}

export interface Geometrie {
  /** Usable width of the PDF page, points. */
  largeurUtilePdf: number;
  margePdf: number;
  /** CSS page margin of the print page, millimetres. */
  margeImpressionMm: number;
  colonnesListeMax: number;
  colonnesViergeMax: number;
  policePdf: number;
  largeurFeuillePx: number;
  hauteurFeuillePx: number;
  pairesParLigne: number;
  lignesParPageVisualiseur: number;
  lignesVierge: number;
}

export const GEOMETRIE: Readonly<Record<Orientation, Readonly<Geometrie>>> = Object.freeze({
  portrait: Object.freeze({
    largeurUtilePdf: 539,
    margePdf: 28,
    margeImpressionMm: 12,
    colonnesListeMax: 6,
    colonnesViergeMax: 5,
    policePdf: 9,
    largeurFeuillePx: 794,
    hauteurFeuillePx: 1123,
    pairesParLigne: 2,
    lignesParPageVisualiseur: 18,
    lignesVierge: 12,
  }),
  landscape: Object.freeze({
    largeurUtilePdf: 786,
    margePdf: 28,
    margeImpressionMm: 10,
    colonnesListeMax: 9,
    colonnesViergeMax: 8,
    policePdf: 8.5,
    largeurFeuillePx: 1123,
    hauteurFeuillePx: 794,
    pairesParLigne: 3,
    lignesParPageVisualiseur: 12,
    lignesVierge: 10,
  }),
});

/** How messages and the viewer's controls name an orientation. */
export const FORMAT_ORIENTATION: Readonly<Record<Orientation, string>> = Object.freeze({
  portrait: "A4 Portrait",
  landscape: "A4 Paysage",
});

/** Result of a print, a save or a PDF production, with the French text to show. */
export interface ResultatDocument {
  ok: boolean;
  message: string;
  /** Done, but without something the user asked for: said after the message and anything added to it. */
  avertissement?: string;
}
