// The print page of a receipt: the page size the printer is asked for is the receipt paper's (an
// A5 sheet, or the 80 mm roll with no fixed length). Every text goes through the escaping.

import { enteteDocument } from "../modele/entete";
import { filigrane } from "../modele/entrainement";
import { PAPIERS_RECU, type FormatRecu } from "../modele/formatRecu";
import type { ContenuRecu } from "../modele/recu";
import { signatureDocument } from "../modele/signature";
import { echapperHtml as e } from "./echappement";

export function reglePageRecu(format: FormatRecu): string {
  const papier = PAPIERS_RECU[format];
  return `@page { size: ${papier.taillePage}; margin: ${papier.margeImpressionMm}mm; }`;
}

function styles(format: FormatRecu): string {
  const { police } = PAPIERS_RECU[format];
  return `
${reglePageRecu(format)}
* { box-sizing: border-box; }
html, body { margin: 0; padding: 0; background: #fff; }
body { font-family: Inter, Arial, sans-serif; font-size: ${police + 2}px; color: #111318; -webkit-print-color-adjust: exact; print-color-adjust: exact; }
.bande { height: 4px; margin-bottom: 8px; background: linear-gradient(90deg, #1D3F91 0%, #1D3F91 74%, #E8A808 74%, #E8A808 100%); }
.entete { text-align: center; padding-bottom: 6px; border-bottom: 1.5px solid #1D3F91; margin-bottom: 8px; }
.logo { max-height: 48px; max-width: 50%; object-fit: contain; }
.organisme { font-weight: 800; color: #1D3F91; font-size: 1.2em; }
.contact { font-size: 0.9em; color: #334155; }
h1 { text-align: center; font-size: 1.25em; margin: 0; text-transform: uppercase; }
.mention { text-align: center; color: #B91C1C; font-style: italic; font-size: 0.9em; }
.date { text-align: center; color: #475569; font-size: 0.9em; margin-bottom: 8px; }
table { width: 100%; border-collapse: collapse; }
th, td { padding: 3px 0; border-bottom: 0.5pt solid #CBD5E1; vertical-align: top; }
th { text-align: left; font-weight: normal; color: #475569; padding-right: 8px; white-space: nowrap; }
td { text-align: right; overflow-wrap: anywhere; }
td.montant { font-weight: 800; color: #1D3F91; font-size: 1.15em; }
.lettres { margin-top: 8px; padding: 5px 7px; border: 0.75pt solid #1D3F91; background: #EEF2FF; font-weight: 700; }
.lettres strong { color: #1D3F91; }
.signature { margin-top: 14px; text-align: center; break-inside: avoid; page-break-inside: avoid; }
.lieu { color: #475569; font-size: 0.9em; }
.visuels img { max-height: 54px; max-width: 45%; object-fit: contain; }
.importee { font-size: 0.8em; color: #64748B; font-style: italic; }
.manuscrit { font-size: 0.85em; color: #5A6070; margin: 12px 0 26px; }
.signataire { font-weight: 800; color: #1D3F91; }
.filigrane { position: fixed; inset: 0; display: flex; align-items: center; justify-content: center; pointer-events: none; }
.filigrane span { transform: rotate(-30deg); font-size: 1.4em; font-weight: 800; color: #B91C1C; opacity: 0.18; white-space: nowrap; }
`;
}

function entete(recu: ContenuRecu): string {
  const entete = enteteDocument(recu.document);
  const contact = [...entete.niveaux, ...entete.mentions].map((ligne) => `<div class="contact">${e(ligne)}</div>`).join("");
  return `<header class="entete">${entete.logo ? `<img class="logo" src="${entete.logo}" alt="Logo">` : ""}<div class="organisme">${e(
    entete.organisme,
  )}</div>${contact}</header>`;
}

function signature(recu: ContenuRecu): string {
  const signature = signatureDocument(recu.document);
  if (!signature) return "";
  const visuels = signature.importee
    ? `<div class="visuels">${signature.signature ? `<img src="${signature.signature}" alt="Signature">` : ""}${
        signature.cachet ? `<img src="${signature.cachet}" alt="Cachet">` : ""
      }</div><div class="importee">${e(signature.mention)}</div>`
    : `<div class="manuscrit">${e(signature.mention)}</div>`;
  return `<div class="signature"><div class="lieu">${e(signature.lieuEtDate)}</div><div><strong>${e(signature.fonction)}</strong></div>${visuels}${
    signature.signataire ? `<div class="signataire">${e(signature.signataire)}</div>` : ""
  }</div>`;
}

export function pageRecu(recu: ContenuRecu): string {
  const marque = filigrane(recu.document);
  const lignes = recu.lignes
    .map((ligne) => `<tr><th>${e(ligne.libelle)}</th><td${ligne.valeur === recu.montant ? ' class="montant"' : ""}>${e(ligne.valeur)}</td></tr>`)
    .join("");
  return `<!DOCTYPE html>
<html lang="fr">
<head>
<meta charset="utf-8">
<title>${e(recu.titre)}</title>
<style>${styles(recu.format)}</style>
</head>
<body>
${marque ? `<div class="filigrane"><span>${e(marque)}</span></div>` : ""}<div class="bande"></div>
${entete(recu)}
<h1>${e(recu.titre)}</h1>
${recu.mention ? `<div class="mention">${e(recu.mention)}</div>` : ""}
<div class="date">Date : ${e(recu.document.dateDocument)}</div>
<table>${lignes}</table>
<div class="lettres"><strong>Arrêté à la somme de :</strong> ${e(recu.enLettres)}.</div>
${signature(recu)}
</body>
</html>`;
}
