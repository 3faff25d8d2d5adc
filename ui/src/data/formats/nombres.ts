// Numbers in the French manner: grouped thousands, a comma typed for the decimal point.

/** U+00A0, between the thousands of an amount. */
export const ESPACE_INSECABLE = "\u00A0";
/** U+202F, between the thousands of other numbers. */
export const ESPACE_FINE = "\u202F";

const BLANCS = /[\s\u00A0\u202F]/g;

/** Digits of a non-negative integer with a separator before every group of three from the right. */
export function grouperChiffres(entierPositif: number, separateur: string): string {
  const chiffres = entierPositif < 1e21 ? String(entierPositif) : BigInt(entierPositif).toString();
  return chiffres.replace(/\B(?=(\d{3})+(?!\d))/g, separateur);
}

/** The text of a value without blanks, its first comma read as the decimal point. */
export function nettoyerNombre(valeur: unknown): string {
  const texte = valeur === undefined || valeur === null ? "" : String(valeur);
  return texte.replace(BLANCS, "").replace(",", ".");
}

/**
 * A stored or typed value read as a number, or null when it is empty or not a number.
 * "15 000" and "12,5" read as 15000 and 12.5.
 */
export function lireNombre(valeur: unknown): number | null {
  if (typeof valeur === "number") return Number.isFinite(valeur) ? valeur : null;
  const texte = nettoyerNombre(valeur);
  if (texte === "") return null;
  const nombre = Number(texte);
  return Number.isFinite(nombre) ? nombre : null;
}

/**
 * Reads what the user typed in a number field. Only digits and "-" are kept, so a decimal
 * point is dropped ("1.5" reads as 15): amounts and counts are whole numbers.
 */
export function lireSaisieNombre(saisie: string): number | "" {
  const garde = nettoyerNombre(saisie).replace(/[^0-9-]/g, "");
  if (garde === "" || garde === "-") return "";
  const nombre = Number(garde);
  return Number.isFinite(nombre) ? nombre : "";
}

/** A stored number as shown in its field; with the focus it stays unformatted so that it can be edited. */
export function afficherSaisieNombre(valeur: unknown, aLeFocus = false): string {
  if (valeur === undefined || valeur === null || valeur === "") return "";
  const nombre = typeof valeur === "number" ? valeur : Number(valeur);
  if (aLeFocus || !Number.isFinite(nombre)) return String(valeur);
  const entier = Math.trunc(nombre);
  const signe = entier < 0 ? "-" : "";
  return signe + grouperChiffres(Math.abs(entier), ESPACE_FINE);
}
