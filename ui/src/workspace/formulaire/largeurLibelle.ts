// Estimated width of a label in em, from the usual widths of Inter's glyphs; counted in
// hundredths so that the sum rounds exactly.

const LARGES = new Set(["M", "W", "#", "%", "@"]);
const ETROITS = new Set(["i", "l", "I", "1", "!", ".", ",", ";", ":", "'", "’", "|", "(", ")", "[", "]"]);
const MI_ETROITS = new Set(["f", "r", "t", "j", "-", "/"]);
const BLANCS = new Set([" ", "\u00A0", "\u202F"]);

function centiemes(caractere: string): number {
  if (LARGES.has(caractere)) return 90;
  if (ETROITS.has(caractere) || BLANCS.has(caractere)) return 31;
  if (MI_ETROITS.has(caractere)) return 41;
  if (caractere !== caractere.toLowerCase() && caractere === caractere.toUpperCase()) return 66;
  if (caractere === "m" || caractere === "w") return 76;
  return 54;
}

export function largeurLibelleEm(libelle: string): number {
  let total = 0;
  for (const caractere of libelle) total += centiemes(caractere);
  return total / 100;
}
