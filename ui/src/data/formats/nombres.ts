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

// A "." or "," before exactly three digits groups thousands; one final "." or "," before one or
// two digits is the decimal mark. Anything else is a slip the user must see, not a number to guess.
const SAISIE_NOMBRE = /^(-?)(\d+)((?:[.,]\d{3})*)(?:[.,](\d{1,2}))?$/;

/**
 * Reads what the user typed in a number field, blanks ignored: "15 000,00" is 15000, "1.500" is
 * 1500, "72,5" is 72.5. Empty (or a lone "-") gives "", a text that is not such a number gives null.
 */
export function lireSaisieNombre(saisie: string): number | "" | null {
  const texte = saisie.replace(BLANCS, "");
  if (texte === "" || texte === "-") return "";
  const parties = SAISIE_NOMBRE.exec(texte);
  if (!parties) return null;
  const [, signe, tete, milliers, decimales] = parties;
  const nombre = Number(`${signe}${tete}${(milliers ?? "").replace(/[.,]/g, "")}${decimales ? `.${decimales}` : ""}`);
  return Number.isFinite(nombre) ? nombre + 0 : null;
}

/** A number in French: thousands grouped with U+202F, a decimal comma, at most two decimals. */
export function formatNombre(nombre: number): string {
  const arrondi = Math.round(Math.abs(nombre) * 100) / 100;
  const entier = Math.trunc(arrondi);
  const centiemes = Math.round((arrondi - entier) * 100);
  const fraction = centiemes === 0 ? "" : `,${String(centiemes).padStart(2, "0").replace(/0$/, "")}`;
  const signe = nombre < 0 && arrondi !== 0 ? "-" : "";
  return `${signe}${grouperChiffres(entier, ESPACE_FINE)}${fraction}`;
}

/** `nombre` rounded to that many decimals. */
export function arrondiA(nombre: number, decimales: number): number {
  const facteur = 10 ** decimales;
  return Math.round(nombre * facteur) / facteur + 0;
}

/**
 * A stored number as shown in its field, with the decimals the field allows; with the focus it
 * stays unformatted so that it can be edited.
 */
export function afficherSaisieNombre(valeur: unknown, aLeFocus = false, decimales = 0): string {
  if (valeur === undefined || valeur === null || valeur === "") return "";
  const nombre = typeof valeur === "number" ? valeur : Number(valeur);
  if (aLeFocus || !Number.isFinite(nombre)) return String(valeur);
  if (decimales > 0) return formatNombre(arrondiA(nombre, decimales));
  const entier = Math.trunc(nombre);
  const signe = entier < 0 ? "-" : "";
  return signe + grouperChiffres(Math.abs(entier), ESPACE_FINE);
}
