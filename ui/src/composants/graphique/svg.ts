// A laid-out chart as SVG markup: the same drawing on screen, on the print page and in the PDF.
// Every text placed in it is escaped.

import type { DispositionCourbe } from "./courbe";

export interface OptionsSvg {
  /** The accessible name of the drawing. */
  titre: string;
  /** The direction the values should take, shown in the top corner. */
  objectif?: "baisse" | "hausse";
  couleur?: string;
}

const ECHAPPEMENTS: Readonly<Record<string, string>> = { "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;" };
const echapper = (texte: string) => texte.replace(/[&<>"]/g, (c) => ECHAPPEMENTS[c] ?? c);

const GRIS = "#98a2b3";
const TEXTE = "#475467";

export function svgCourbe(c: DispositionCourbe, options: OptionsSvg): string {
  const couleur = options.couleur ?? "#1570ef";
  const { gauche, droite, haut, bas } = c.zone;
  const parties: string[] = [
    `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${c.largeur} ${c.hauteur}" width="${c.largeur}" height="${c.hauteur}" role="img" aria-label="${echapper(options.titre)}" font-family="Inter, Roboto, Arial, sans-serif" font-size="11">`,
    `<title>${echapper(options.titre)}</title>`,
  ];
  for (const g of c.graduationsValeurs) {
    parties.push(`<line x1="${gauche}" y1="${g.position}" x2="${droite}" y2="${g.position}" stroke="${GRIS}" stroke-width="0.5" stroke-dasharray="3 3"/>`);
    parties.push(`<text x="${gauche - 6}" y="${g.position + 4}" text-anchor="end" fill="${TEXTE}">${echapper(g.texte)}</text>`);
  }
  parties.push(`<line x1="${gauche}" y1="${bas}" x2="${droite}" y2="${bas}" stroke="${TEXTE}" stroke-width="1"/>`);
  parties.push(`<line x1="${gauche}" y1="${haut}" x2="${gauche}" y2="${bas}" stroke="${TEXTE}" stroke-width="1"/>`);
  for (const g of c.graduationsDates) {
    parties.push(`<line x1="${g.position}" y1="${bas}" x2="${g.position}" y2="${bas + 4}" stroke="${TEXTE}" stroke-width="1"/>`);
    parties.push(`<text x="${g.position}" y="${bas + 17}" text-anchor="middle" fill="${TEXTE}">${echapper(g.texte)}</text>`);
  }
  if (c.points.length > 1) parties.push(`<path d="${c.trace}" fill="none" stroke="${couleur}" stroke-width="2" stroke-linejoin="round"/>`);
  const rayon = c.points.length > 60 ? 1.5 : 3.5;
  for (const p of c.points) parties.push(`<circle cx="${p.x}" cy="${p.y}" r="${rayon}" fill="${couleur}"/>`);
  if (options.objectif) {
    parties.push(`<text x="${droite}" y="${haut + 10}" text-anchor="end" fill="${TEXTE}" font-weight="600">Objectif : ${options.objectif}</text>`);
  }
  parties.push("</svg>");
  return parties.join("");
}
