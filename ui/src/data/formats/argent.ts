import { ESPACE_INSECABLE, grouperChiffres } from "./nombres";

export const DEVISE_DEFAUT = "FCFA";

/**
 * Money as a whole number of the organisation's currency: "15 000 FCFA" (U+00A0 inside
 * the number). Halves round toward positive infinity; anything unreadable shows as 0.
 */
export function formatMontant(valeur: unknown, devise: string = DEVISE_DEFAUT): string {
  const nombre = typeof valeur === "number" ? valeur : Number(valeur);
  const arrondi = Number.isFinite(nombre) ? Math.round(nombre) : 0;
  const signe = arrondi < 0 ? "-" : "";
  return `${signe}${grouperChiffres(Math.abs(arrondi), ESPACE_INSECABLE)} ${devise}`;
}
