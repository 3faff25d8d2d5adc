// The fixed numbers of the PDF layout, in points, kept apart so that the tests read them as tables.
import type { Densite, Orientation } from "../types";
import { GEOMETRIE } from "../types";

export const COULEURS = Object.freeze({
  bleu: "#1D3F91",
  or: "#E8A808",
  texte: "#111318",
  libelle: "#475569",
  enteteDroite: "#334155",
  pied: "#5A6070",
  /** Outer table lines, "Signature importée". */
  ardoise: "#64748B",
  ligneInterieure: "#94A3B8",
  cadre: "#CBD5E1",
  fondClair: "#F8FAFC",
  fondMontant: "#EEF2FF",
  fondJuridique: "#FFFBEB",
  totaux: "#E4E7EC",
  blanc: "#FFFFFF",
  /** The practice mark across the page. */
  filigrane: "#B91C1C",
});

/** Left, top, right, bottom: the bottom leaves room for the footer. */
export const MARGES_PAGE: [number, number, number, number] = [28, 28, 28, 42];

/** Blue then gold: the blue part covers 74 % of the usable width, rounded to the point. */
export function largeursBandeau(orientation: Orientation): { bleu: number; or: number } {
  const largeur = GEOMETRIE[orientation].largeurUtilePdf;
  const bleu = Math.round(largeur * 0.74);
  return { bleu, or: largeur - bleu };
}

export function tailleTexteTableau(orientation: Orientation, colonnes: number): number {
  if (orientation === "landscape") return colonnes >= 8 ? 8 : 8.5;
  return colonnes >= 6 ? 8.2 : 9;
}

const ESPACEMENT_DENSITE: Readonly<Record<Densite, { horizontal: number; vertical: number; unite: number }>> = Object.freeze({
  compact: { horizontal: 3.5, vertical: 3, unite: 1.5 },
  normal: { horizontal: 5, vertical: 4.8, unite: 2.5 },
  confort: { horizontal: 7.5, vertical: 7.2, unite: 4 },
});

/** Portrait pages are narrower: half a point less on each side, never below the compact spacing. */
export function espacementCellules(densite: Densite, orientation: Orientation): { horizontal: number; vertical: number } {
  const { horizontal, vertical } = ESPACEMENT_DENSITE[densite];
  return { horizontal: orientation === "landscape" ? horizontal : Math.max(3.5, horizontal - 0.5), vertical };
}

export function uniteDensite(densite: Densite): number {
  return ESPACEMENT_DENSITE[densite].unite;
}
