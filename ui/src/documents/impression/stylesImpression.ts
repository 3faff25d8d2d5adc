// The style sheet of the print page. Sizes are those of the A4 sheet as printed.

import { GEOMETRIE, type Densite, type Orientation } from "../types";

export const MARGES_DENSITE: Readonly<Record<Densite, string>> = Object.freeze({
  compact: "6px 9px",
  normal: "10px 12px",
  confort: "14px 16px",
});

export function feuilleDeStyle(orientation: Orientation): string {
  const { margeImpressionMm, pairesParLigne } = GEOMETRIE[orientation];
  return `
@page { size: A4 ${orientation}; margin: ${margeImpressionMm}mm; }
* { box-sizing: border-box; }
html, body { margin: 0; padding: 0; background: #fff; }
body { font-family: Inter, Arial, sans-serif; color: #111318; -webkit-print-color-adjust: exact; print-color-adjust: exact; }
.bande { height: 5px; margin-bottom: 10px; background: linear-gradient(90deg, #1D3F91 0%, #1D3F91 74%, #E8A808 74%, #E8A808 100%); }
.entete { display: grid; grid-template-columns: 1fr auto 1fr; gap: 14px; align-items: start; padding-bottom: 12px; border-bottom: 2px solid #1D3F91; margin-bottom: 16px; }
.organisme { font-weight: 800; color: #1D3F91; font-size: 15px; }
.logo { max-height: 54px; max-width: 110px; object-fit: contain; }
.mentions { font-size: 11.5px; color: #334155; text-align: right; }
.mentions div { white-space: pre-line; }
.titre { text-align: center; font-size: 16px; text-transform: uppercase; color: #1D3F91; margin: 0 0 12px; }
.paires { display: grid; grid-template-columns: repeat(${pairesParLigne}, 1fr); gap: 8px 10px; margin-bottom: 12px; }
.paire { border: 0.75pt solid #CBD5E1; border-radius: 5px; padding: 6px 9px; background: #F8FAFC; break-inside: avoid; page-break-inside: avoid; }
.paire.pleine { grid-column: 1 / -1; }
.paire.montant { background: #EEF2FF; }
.libelle { font-size: 9.5px; font-weight: 700; color: #475569; text-transform: uppercase; }
.valeur { font-size: 12px; font-weight: 600; color: #111318; margin-top: 2px; white-space: pre-line; }
.paire.montant .valeur { font-weight: 800; color: #1D3F91; text-align: right; }
table { width: 100%; border-collapse: collapse; border: 1pt solid #64748B; font-size: ${orientation === "portrait" ? 12 : 11}px; }
thead { display: table-header-group; }
tr { break-inside: avoid; page-break-inside: avoid; }
th, td { overflow-wrap: anywhere; }
th { background: #1D3F91; color: #fff; border: 0.75pt solid #93A8D8; }
td { border: 0.75pt solid #94A3B8; }
tbody tr:nth-child(even) td { background: #F8FAFC; }
tbody tr.totaux td { background: #E4E7EC; font-weight: bold; }
.section { margin-bottom: 10px; break-inside: avoid; page-break-inside: avoid; }
.section.simple { border: 0.75pt solid #CBD5E1; border-radius: 6px; padding: 8px 10px; background: #F8FAFC; }
.section.juridique { border: 0.75pt solid #E8A808; border-radius: 6px; padding: 8px 10px; background: #FFFBEB; }
.section h2 { font-size: 12.5px; color: #1D3F91; margin: 0 0 6px; }
.section .dessin svg { display: block; width: 100%; height: auto; }
.section p, .section li { font-size: 11.5px; line-height: 1.45; margin: 0 0 4px; }
.section table { margin-top: 6px; }
.lettres { margin: 10px; padding: 8px 10px; border: 0.75pt solid #1D3F91; border-radius: 5px; background: #EEF2FF; font-size: 11.5px; }
.signature { width: 270px; margin: 20px 0 0 auto; text-align: center; font-size: 12px; break-inside: avoid; page-break-inside: avoid; }
.visuels { display: flex; gap: 12px; justify-content: center; align-items: center; margin-top: 6px; }
.visuels .image-signature { max-height: 66px; max-width: 130px; object-fit: contain; }
.visuels .image-cachet { max-height: 76px; max-width: 76px; object-fit: contain; }
.importee { font-size: 10px; color: #64748B; font-style: italic; }
.manuscrit { font-size: 11px; color: #64748B; margin: 26px 0 34px; }
.signataire { font-weight: 800; color: #1D3F91; }
.filigrane { position: fixed; inset: 0; display: flex; align-items: center; justify-content: center; pointer-events: none; z-index: 10; }
.filigrane span { transform: rotate(-30deg); font-size: 32px; font-weight: 800; color: #B91C1C; opacity: 0.18; white-space: nowrap; }
`;
}
