// A QR code as an SVG data URL that an image element shows as it is.
import { matriceQr } from "./matrice";

const MARGE = 4;
const FOND = "#FFFFFF";
const ENCRE = "#111318";
const PREFIXE = "data:image/svg+xml;charset=utf-8,";

/** Same text and size, same string; a text too long for the largest version is cut, never refused. */
export function imageQr(texte: string, taille = 220): string {
  const { modules } = matriceQr(texte);
  const cote = modules.length + 2 * MARGE;
  let trace = "";
  modules.forEach((ligne, y) =>
    ligne.forEach((fonce, x) => {
      if (fonce) trace += `M${x + MARGE},${y + MARGE}h1v1h-1z`;
    }),
  );
  const svg =
    `<svg xmlns="http://www.w3.org/2000/svg" width="${taille}" height="${taille}" viewBox="0 0 ${cote} ${cote}">` +
    `<rect width="${cote}" height="${cote}" fill="${FOND}"/><path fill="${ENCRE}" d="${trace}"/></svg>`;
  // Escapes every character but letters, digits and - _ . ! ~ * ' ( ), as the data URL needs.
  return PREFIXE + encodeURIComponent(svg);
}
