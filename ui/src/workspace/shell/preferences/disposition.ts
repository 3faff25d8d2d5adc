// Compact layout (phones, and small landscape touch screens) versus the wide layout.

export interface MesuresFenetre {
  largeur: number;
  hauteur: number;
  pointeurGrossier: boolean;
}

export const LARGEUR_TELEPHONE_MAX = 639;
export const LARGEUR_TABLETTE_MAX = 1023;

export const CLASSE_COMPACTE = "keldra-apk-phone";

export function estCompacte({ largeur, hauteur, pointeurGrossier }: MesuresFenetre): boolean {
  return largeur <= LARGEUR_TELEPHONE_MAX || (pointeurGrossier && hauteur <= 500 && largeur <= 920);
}

export type Gabarit = "telephone" | "tablette" | "large";

/** The frame drawn for a window width. */
export function gabaritPourLargeur(largeur: number): Gabarit {
  if (largeur <= LARGEUR_TELEPHONE_MAX) return "telephone";
  if (largeur <= LARGEUR_TABLETTE_MAX) return "tablette";
  return "large";
}

export function mesurerFenetre(fenetre: Window = window): MesuresFenetre {
  return {
    largeur: fenetre.innerWidth,
    hauteur: fenetre.innerHeight,
    pointeurGrossier: fenetre.matchMedia?.("(pointer: coarse)").matches ?? false,
  };
}
