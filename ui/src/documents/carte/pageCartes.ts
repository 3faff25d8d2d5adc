// The print page of member cards: the page size asked of the printer is the card's or A4's,
// every card placed in millimetres exactly as in the PDF. Every text goes through the escaping.

import { imageQr } from "../../access/qr/imageQr";
import { echapperHtml as e } from "../impression/echappement";
import { CARTE_MM, INTERIEUR as I, disposerCartes, type PositionCarte } from "./geometrie";
import { LIBELLE_CARTE, type CarteMembre, type ContenuCartes } from "./modele";

function styles(largeurPage: number, hauteurPage: number): string {
  return `
@page { size: ${largeurPage}mm ${hauteurPage}mm; margin: 0; }
* { box-sizing: border-box; }
html, body { margin: 0; padding: 0; background: #fff; }
body { font-family: Inter, Arial, sans-serif; color: #111318; -webkit-print-color-adjust: exact; print-color-adjust: exact; }
.page { position: relative; width: ${largeurPage}mm; height: ${hauteurPage}mm; overflow: hidden; break-after: page; page-break-after: always; }
.page:last-child { break-after: auto; page-break-after: auto; }
.trait { position: absolute; background: #111318; }
.carte { position: absolute; width: ${CARTE_MM.largeur}mm; height: ${CARTE_MM.hauteur}mm; border: 0.15mm solid #CBD5E1; border-radius: 2mm; overflow: hidden; }
.bande { position: absolute; left: 0; top: 0; right: 0; height: ${I.bande}mm; background: linear-gradient(90deg, #1D3F91 0%, #1D3F91 74%, #E8A808 74%, #E8A808 100%); }
.logo { position: absolute; left: ${I.logo.x}mm; top: ${I.logo.y}mm; width: ${I.logo.cote}mm; height: ${I.logo.cote}mm; object-fit: contain; }
.organisme { position: absolute; top: ${I.organisme.y}mm; right: ${I.marge}mm; font-size: ${I.organisme.taille}pt; font-weight: 800; color: #1D3F91; line-height: 1.15; overflow-wrap: anywhere; }
.libelle { position: absolute; left: ${I.marge}mm; top: ${I.libelle.y}mm; font-size: ${I.libelle.taille}pt; font-weight: 700; letter-spacing: 0.12em; color: #475569; }
.nom { position: absolute; left: ${I.marge}mm; top: ${I.nom.y}mm; width: ${I.nom.largeur}mm; font-size: ${I.nom.taille}pt; font-weight: 800; line-height: 1.15; overflow-wrap: anywhere; }
.numero { position: absolute; left: ${I.marge}mm; top: ${I.numero.y}mm; width: ${I.nom.largeur}mm; font-size: ${I.numero.taille}pt; font-weight: 800; color: #1D3F91; overflow-wrap: anywhere; }
.validite { position: absolute; left: ${I.marge}mm; top: ${I.validite.y}mm; width: ${I.nom.largeur}mm; font-size: ${I.validite.taille}pt; color: #334155; }
.qr { position: absolute; left: ${I.qr.x}mm; top: ${I.qr.y}mm; width: ${I.qr.cote}mm; height: ${I.qr.cote}mm; }
.mention { position: absolute; left: ${I.marge}mm; top: ${I.mention.y}mm; font-size: ${I.mention.taille}pt; font-weight: 800; color: #B91C1C; }
`;
}

function carte(contenu: ContenuCartes, c: CarteMembre, { x, y }: PositionCarte): string {
  const gauche = contenu.logo ? I.logo.x + I.logo.cote + 2 : I.marge;
  return `<div class="carte" style="left:${x}mm;top:${y}mm"><div class="bande"></div>${contenu.logo ? `<img class="logo" src="${contenu.logo}" alt="Logo">` : ""}<div class="organisme" style="left:${gauche}mm">${e(
    contenu.organisme,
  )}</div><div class="libelle">${LIBELLE_CARTE}</div><div class="nom">${e(c.nom)}</div><div class="numero">N° ${e(c.code)}</div><div class="validite">${e(
    c.validite,
  )}</div><img class="qr" src="${imageQr(c.code)}" alt="QR ${e(c.code)}">${contenu.mention ? `<div class="mention">${e(contenu.mention)}</div>` : ""}</div>`;
}

export function pageCartes(contenu: ContenuCartes): string {
  const d = disposerCartes(contenu.cartes.length, contenu.planche);
  const traits = d.traits
    .map((t) => `<div class="trait" style="left:${Math.min(t.x1, t.x2)}mm;top:${Math.min(t.y1, t.y2)}mm;width:${Math.max(0.2, Math.abs(t.x2 - t.x1))}mm;height:${Math.max(0.2, Math.abs(t.y2 - t.y1))}mm"></div>`)
    .join("");
  const pages = Array.from({ length: d.pages }, (_, numero) => {
    const cartes = contenu.cartes.map((c, i) => (d.positions[i]?.page === numero ? carte(contenu, c, d.positions[i] as PositionCarte) : "")).join("");
    return `<div class="page">${traits}${cartes}</div>`;
  }).join("\n");
  return `<!DOCTYPE html>
<html lang="fr">
<head>
<meta charset="utf-8">
<title>${e(contenu.document.titre)}</title>
<style>${styles(d.largeurPage, d.hauteurPage)}</style>
</head>
<body>
${pages}
</body>
</html>`;
}
