// Layers drawn above a screen (the document viewer, the date picker) and the back requests the
// shell hands them: a layer marks itself with the attribute and answers its event first.

export const ATTRIBUT_COUCHE = "data-keldra-couche";
export type Couche = "visionneuse" | "calendrier";

export const EVENEMENTS_RETOUR = {
  retour: "keldra-back",
  visionneuse: "keldra-back-viewer",
  calendrier: "keldra-back-cal",
  module: "keldra-back-module",
} as const;

export function coucheSurPage(couche: Couche): boolean {
  return typeof document !== "undefined" && document.querySelector(`[${ATTRIBUT_COUCHE}="${couche}"]`) !== null;
}
