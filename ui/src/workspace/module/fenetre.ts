// Windowed rendering of long lists: only the rows in view, plus a margin, are drawn; spacers
// above and below keep the scroll height of the whole list.

export interface Fenetre {
  debut: number;
  /** One past the last row drawn. */
  fin: number;
  espaceAvant: number;
  espaceApres: number;
}

export const MARGE_LIGNES = 8;

export function calculerFenetre(
  defilement: number,
  hauteurVue: number,
  hauteurLigne: number,
  total: number,
  marge: number = MARGE_LIGNES,
): Fenetre {
  const premiere = Math.floor(Math.max(0, defilement) / hauteurLigne);
  const visibles = Math.ceil(Math.max(0, hauteurVue) / hauteurLigne) + 1;
  const debut = Math.min(total, Math.max(0, premiere - marge));
  const fin = Math.min(total, premiere + visibles + marge);
  return {
    debut,
    fin: Math.max(debut, fin),
    espaceAvant: debut * hauteurLigne,
    espaceApres: (total - Math.max(debut, fin)) * hauteurLigne,
  };
}
