// How the viewer cuts a document into sheets: list documents page their body rows, everything
// else (boxes, sections, a certificate) stays on one sheet.

import { GEOMETRIE, type ContenuDocument, type Orientation } from "../types";

export interface LigneFeuille {
  cellules: readonly string[];
  /** Position in the whole body, where the row's cell layouts are found. */
  index: number;
}

export interface PageFeuille {
  numero: number;
  total: number;
  lignes: LigneFeuille[];
  /** Totals, amount in words and signature belong to this page only. */
  derniere: boolean;
}

function surUneFeuille(contenu: ContenuDocument, avecCertificat: boolean): boolean {
  return avecCertificat || (contenu.sections?.length ?? 0) > 0 || (contenu.pairesFiche?.length ?? 0) > 0;
}

export function nombrePages(contenu: ContenuDocument, orientation: Orientation, avecCertificat: boolean): number {
  if (surUneFeuille(contenu, avecCertificat)) return 1;
  return Math.max(1, Math.ceil(contenu.lignes.length / GEOMETRIE[orientation].lignesParPageVisualiseur));
}

/** The page numbered `numero` (from 1), brought within the document's pages. */
export function pageFeuille(contenu: ContenuDocument, orientation: Orientation, numero: number, avecCertificat: boolean): PageFeuille {
  const total = nombrePages(contenu, orientation, avecCertificat);
  const courant = Math.min(Math.max(1, Math.floor(numero) || 1), total);
  const parPage = surUneFeuille(contenu, avecCertificat) ? contenu.lignes.length : GEOMETRIE[orientation].lignesParPageVisualiseur;
  const debut = (courant - 1) * parPage;
  const lignes = contenu.lignes.slice(debut, debut + parPage).map((cellules, i) => ({ cellules, index: debut + i }));
  return { numero: courant, total, lignes, derniere: courant === total };
}
