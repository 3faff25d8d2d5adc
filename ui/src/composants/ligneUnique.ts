// Single-line shrink: a title that must stay on one line first loses size, then letter spacing,
// then size again, by small steps, until it fits.

export interface OptionsReduction {
  taillePlusPetite?: number;
  taillePlusGrande?: number;
  /** In em, negative. */
  espacementPlusPetit?: number;
}

/** What the shrink needs of an element; the DOM one is below, tests give their own. */
export interface CibleReduction {
  largeur(): number;
  largeurContenu(): number;
  appliquer(taillePx: number, espacementEm: number): void;
}

const PALIER_TAILLE = 11.2;
const PAS_TAILLE_1 = 0.4;
const PAS_ESPACEMENT = 0.005;
const PAS_TAILLE_2 = 0.3;
const ESSAIS_MAX = 60;
const LARGEUR_MINIMALE = 40;
const TOLERANCE = 0.5;

const arrondi = (valeur: number, decimales: number) => Math.round(valeur * 10 ** decimales) / 10 ** decimales;

/** Returns the size and spacing applied last. */
export function reduireSurUneLigne(cible: CibleReduction, options: OptionsReduction = {}): { taille: number; espacement: number } {
  const minimum = options.taillePlusPetite ?? 10;
  const maximum = options.taillePlusGrande ?? 17;
  const espacementMinimum = options.espacementPlusPetit ?? -0.04;
  const palier = Math.max(minimum, PALIER_TAILLE);
  let taille = maximum;
  let espacement = 0;
  cible.appliquer(taille, espacement);
  if (cible.largeur() < LARGEUR_MINIMALE) return { taille, espacement };
  for (let essai = 0; essai < ESSAIS_MAX && cible.largeurContenu() > cible.largeur() + TOLERANCE; essai++) {
    if (taille > palier) taille = arrondi(Math.max(palier, taille - PAS_TAILLE_1), 2);
    else if (espacement > espacementMinimum) espacement = arrondi(Math.max(espacementMinimum, espacement - PAS_ESPACEMENT), 3);
    else if (taille > minimum) taille = arrondi(Math.max(minimum, taille - PAS_TAILLE_2), 2);
    else break;
    cible.appliquer(taille, espacement);
  }
  return { taille, espacement };
}

export function cibleElement(element: HTMLElement): CibleReduction {
  return {
    largeur: () => element.clientWidth,
    largeurContenu: () => element.scrollWidth,
    appliquer: (taille, espacement) => {
      element.style.fontSize = `${taille}px`;
      element.style.letterSpacing = espacement === 0 ? "" : `${espacement}em`;
    },
  };
}

/** Shrinks an element of the page in place. */
export function reduireElement(element: HTMLElement, options?: OptionsReduction) {
  return reduireSurUneLigne(cibleElement(element), options);
}

/** Gives an element back its style-sheet size and spacing. */
export function retablirElement(element: HTMLElement): void {
  element.style.fontSize = "";
  element.style.letterSpacing = "";
}
