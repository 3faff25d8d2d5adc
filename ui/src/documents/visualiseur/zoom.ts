// Fitting the A4 sheet to the stage: the zoom of each mode and the manual steps.

export type ModeZoom = "largeur" | "page" | "manuel";

export const ZOOM_MIN = 0.2;
export const ZOOM_MAX = 2;
export const PAS_ZOOM = 0.12;
/** Smaller changes are not applied, so a stage that resizes with the sheet cannot oscillate. */
export const SEUIL_ZOOM = 0.004;
const ESPACE_MIN_PX = 240;

export interface MesuresScene {
  largeurScene: number;
  hauteurScene: number;
  /** The stage's padding on both sides: wide screens frame the sheet, phones give it the whole width. */
  margeScene: number;
  largeurFeuille: number;
  hauteurMinFeuille: number;
  /** Height of what the sheet holds, at zoom 1. */
  hauteurContenu: number;
}

const borner = (zoom: number) => Math.min(ZOOM_MAX, Math.max(ZOOM_MIN, zoom));
const arrondir = (valeur: number, decimales: number) => Math.round(valeur * 10 ** decimales) / 10 ** decimales;

export function hauteurFeuille(mesures: Pick<MesuresScene, "hauteurMinFeuille" | "hauteurContenu">): number {
  return Math.max(mesures.hauteurMinFeuille, mesures.hauteurContenu);
}

/** The zoom to show after a measure: the fitted one when it moved enough, else the current one. */
export function zoomAjuste(mode: ModeZoom, mesures: MesuresScene, courant: number): number {
  if (mode === "manuel") return courant;
  const largeur = Math.max(ESPACE_MIN_PX, mesures.largeurScene - mesures.margeScene) / mesures.largeurFeuille;
  const hauteur = Math.max(ESPACE_MIN_PX, mesures.hauteurScene - mesures.margeScene) / hauteurFeuille(mesures);
  const ajuste = borner(arrondir(mode === "largeur" ? Math.min(1, largeur) : Math.min(1, largeur, hauteur), 4));
  return Math.abs(ajuste - courant) > SEUIL_ZOOM ? ajuste : courant;
}

export function zoomPas(courant: number, sens: 1 | -1): number {
  return borner(arrondir(courant + sens * PAS_ZOOM, 3));
}

/** The frame that holds the scaled sheet, so the stage scrolls over its scaled size. */
export function tailleCadre(largeurFeuille: number, hauteur: number, zoom: number): { largeur: number; hauteur: number } {
  return { largeur: Math.ceil(largeurFeuille * zoom), hauteur: Math.ceil(hauteur * zoom) };
}

export function pourcentageZoom(zoom: number): string {
  return `${Math.round(zoom * 100)} %`;
}
