// Where member cards sit on paper, in millimetres: one card on a page of its own size, or eight
// per A4 sheet (two across, four down, edge to edge) with cutting marks outside the grid.

export const CARTE_MM = Object.freeze({ largeur: 85.6, hauteur: 54 });
export const A4_MM = Object.freeze({ largeur: 210, hauteur: 297 });
export const COLONNES_PLANCHE = 2;
export const LIGNES_PLANCHE = 4;
export const CARTES_PAR_PLANCHE = COLONNES_PLANCHE * LIGNES_PLANCHE;
/** Cutting marks stop short of the cards, so no mark shows on a card cut slightly inside. */
export const ECART_TRAIT_MM = 2;
export const LONGUEUR_TRAIT_MM = 6;

export const MM_EN_POINTS = 72 / 25.4;

export interface PositionCarte {
  page: number;
  x: number;
  y: number;
}

export interface Trait {
  x1: number;
  y1: number;
  x2: number;
  y2: number;
}

export interface Disposition {
  largeurPage: number;
  hauteurPage: number;
  pages: number;
  /** One per card, in the cards' order. */
  positions: PositionCarte[];
  /** Drawn on every page; none for a single card, cut at its page's edges. */
  traits: Trait[];
}

const MARGE_X = (A4_MM.largeur - COLONNES_PLANCHE * CARTE_MM.largeur) / 2;
const MARGE_Y = (A4_MM.hauteur - LIGNES_PLANCHE * CARTE_MM.hauteur) / 2;

function traitsPlanche(): Trait[] {
  const traits: Trait[] = [];
  const gauche = MARGE_X;
  const droite = MARGE_X + COLONNES_PLANCHE * CARTE_MM.largeur;
  const haut = MARGE_Y;
  const bas = MARGE_Y + LIGNES_PLANCHE * CARTE_MM.hauteur;
  for (let c = 0; c <= COLONNES_PLANCHE; c++) {
    const x = MARGE_X + c * CARTE_MM.largeur;
    traits.push({ x1: x, y1: haut - ECART_TRAIT_MM - LONGUEUR_TRAIT_MM, x2: x, y2: haut - ECART_TRAIT_MM });
    traits.push({ x1: x, y1: bas + ECART_TRAIT_MM, x2: x, y2: bas + ECART_TRAIT_MM + LONGUEUR_TRAIT_MM });
  }
  for (let l = 0; l <= LIGNES_PLANCHE; l++) {
    const y = MARGE_Y + l * CARTE_MM.hauteur;
    traits.push({ x1: gauche - ECART_TRAIT_MM - LONGUEUR_TRAIT_MM, y1: y, x2: gauche - ECART_TRAIT_MM, y2: y });
    traits.push({ x1: droite + ECART_TRAIT_MM, y1: y, x2: droite + ECART_TRAIT_MM + LONGUEUR_TRAIT_MM, y2: y });
  }
  return traits;
}

export function disposerCartes(nombre: number, planche: boolean): Disposition {
  if (!planche) {
    return { largeurPage: CARTE_MM.largeur, hauteurPage: CARTE_MM.hauteur, pages: Math.max(1, nombre), positions: Array.from({ length: nombre }, (_, i) => ({ page: i, x: 0, y: 0 })), traits: [] };
  }
  const positions = Array.from({ length: nombre }, (_, i) => {
    const place = i % CARTES_PAR_PLANCHE;
    return { page: Math.floor(i / CARTES_PAR_PLANCHE), x: MARGE_X + (place % COLONNES_PLANCHE) * CARTE_MM.largeur, y: MARGE_Y + Math.floor(place / COLONNES_PLANCHE) * CARTE_MM.hauteur };
  });
  return { largeurPage: A4_MM.largeur, hauteurPage: A4_MM.hauteur, pages: Math.max(1, Math.ceil(nombre / CARTES_PAR_PLANCHE)), positions, traits: traitsPlanche() };
}

/** Places inside one card, millimetres from its top left corner; shared by the sheet on screen, the print page and the PDF. */
export const INTERIEUR = Object.freeze({
  marge: 4,
  bande: 2.2,
  logo: { x: 4, y: 4.5, cote: 10 },
  organisme: { y: 5.2, taille: 8.5 },
  libelle: { y: 15.5, taille: 6 },
  nom: { y: 19.5, largeur: 48, taille: 10.5 },
  numero: { y: 32, taille: 9 },
  validite: { y: 38.5, taille: 7.5 },
  mention: { y: 47.5, taille: 5.5 },
  qr: { x: 57.6, y: 22, cote: 25 },
});
