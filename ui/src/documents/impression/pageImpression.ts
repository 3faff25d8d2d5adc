// The print page: one self-contained HTML document laid out like the A4 sheet, built from
// the document content alone. Every text goes through the escaping; images only through
// the inline-image check.

import { enteteDocument } from "../modele/entete";
import { filigrane } from "../modele/entrainement";
import { signatureDocument } from "../modele/signature";
import { type ContenuDocument, type DispositionCellule, type SectionDocument } from "../types";
import { echapperHtml as e } from "./echappement";
import { MARGES_DENSITE, feuilleDeStyle } from "./stylesImpression";

const HORIZONTAUX = ["left", "center", "right"];
const VERTICAUX = ["top", "middle", "bottom"];

function parmi(valeur: unknown, permis: readonly string[], defaut: string): string {
  return typeof valeur === "string" && permis.includes(valeur) ? valeur : defaut;
}

/** The cell's own layout over the column default and the table's density. */
function styleCellule(disposition: DispositionCellule | undefined, hColonne: unknown, densiteTableau: unknown): string {
  const h = parmi(disposition?.h ?? hColonne, HORIZONTAUX, "left");
  const v = parmi(disposition?.v, VERTICAUX, "middle");
  const pad = parmi(disposition?.pad ?? densiteTableau, Object.keys(MARGES_DENSITE), "normal") as keyof typeof MARGES_DENSITE;
  return `text-align:${h};vertical-align:${v};padding:${MARGES_DENSITE[pad]}`;
}

function entete(contenu: ContenuDocument): string {
  const entete = enteteDocument(contenu);
  const lignes = [entete.mentions.join("\n"), entete.reference ?? "", entete.date];
  return `<header class="entete">
<div class="organisme">${e(entete.organisme)}</div>
<div>${entete.logo ? `<img class="logo" src="${entete.logo}" alt="Logo">` : ""}</div>
<div class="mentions">${lignes.filter((ligne) => ligne !== "").map((ligne) => `<div>${e(ligne)}</div>`).join("")}</div>
</header>`;
}

function paires(contenu: ContenuDocument): string {
  if (!contenu.pairesFiche?.length) return "";
  const boites = contenu.pairesFiche.map((paire) => {
    const classes = ["paire", paire.estMontant ? "montant" : "", paire.pleineLargeur ? "pleine" : ""].filter(Boolean).join(" ");
    return `<div class="${classes}"><div class="libelle">${e(paire.libelle)}</div><div class="valeur">${e(paire.valeur)}</div></div>`;
  });
  return `<section class="paires">${boites.join("")}</section>`;
}

function tableau(contenu: ContenuDocument): string {
  if (contenu.entetes.length === 0) return "";
  const { alignements, alignementsEntetes, alignementsCellules, densiteTableau } = contenu;
  const titres = contenu.entetes.map(
    (titre, c) => `<th style="${styleCellule(alignementsEntetes?.[c], alignements?.[c], densiteTableau)}">${e(titre)}</th>`,
  );
  const lignes = contenu.lignes.map(
    (ligne, r) =>
      `<tr>${ligne
        .map((cellule, c) => `<td style="${styleCellule(alignementsCellules?.[r]?.[c], alignements?.[c], densiteTableau)}">${e(cellule)}</td>`)
        .join("")}</tr>`,
  );
  const totaux = (contenu.lignesTotaux ?? []).map(
    (ligne) =>
      `<tr class="totaux">${ligne
        .map((cellule, c) => `<td style="${styleCellule(undefined, alignements?.[c], densiteTableau)}">${e(cellule)}</td>`)
        .join("")}</tr>`,
  );
  return `<table><thead><tr>${titres.join("")}</tr></thead><tbody>${lignes.join("")}${totaux.join("")}</tbody></table>`;
}

function tableauSection(section: SectionDocument): string {
  if (!section.tableau) return "";
  const style = styleCellule(undefined, undefined, undefined);
  const titres = section.tableau.entetes.map((titre) => `<th style="${style}">${e(titre)}</th>`).join("");
  const lignes = section.tableau.lignes
    .map((ligne) => `<tr>${ligne.map((cellule) => `<td style="${style}">${e(cellule)}</td>`).join("")}</tr>`)
    .join("");
  return `<table><thead><tr>${titres}</tr></thead><tbody>${lignes}</tbody></table>`;
}

/** The markup is the application's own, its texts escaped where it was drawn. */
function dessin(section: SectionDocument): string {
  return section.dessin ? `<div class="dessin" style="max-width:${section.dessin.largeur}pt">${section.dessin.svg}</div>` : "";
}

function sections(contenu: ContenuDocument): string {
  return (contenu.sections ?? [])
    .map((section) => {
      const cadre = section.encadre === "simple" || section.encadre === "juridique" ? ` ${section.encadre}` : "";
      const points = section.points?.length ? `<ul>${section.points.map((point) => `<li>${e(point)}</li>`).join("")}</ul>` : "";
      return `<section class="section${cadre}"><h2>${e(section.titre)}</h2>${section.paragraphes
        .map((paragraphe) => `<p>${e(paragraphe)}</p>`)
        .join("")}${points}${dessin(section)}${tableauSection(section)}</section>`;
    })
    .join("");
}

function sommeEnLettres(contenu: ContenuDocument): string {
  if (!contenu.mentionSommeEnLettres) return "";
  return `<div class="lettres"><strong>Arrêté le présent document à la somme de :</strong> ${e(contenu.mentionSommeEnLettres)}.</div>`;
}

function signature(contenu: ContenuDocument): string {
  const signature = signatureDocument(contenu);
  if (!signature) return "";
  const visuels = signature.importee
    ? `<div class="visuels">${signature.signature ? `<img class="image-signature" src="${signature.signature}" alt="Signature">` : ""}${
        signature.cachet ? `<img class="image-cachet" src="${signature.cachet}" alt="Cachet">` : ""
      }</div><div class="importee">${e(signature.mention)}</div>`
    : `<div class="manuscrit">${e(signature.mention)}</div>`;
  return `<div class="signature">
<div>${e(signature.lieuEtDate)}</div>
<div><strong>${e(signature.fonction)}</strong></div>
${visuels}
${signature.signataire ? `<div class="signataire">${e(signature.signataire)}</div>` : ""}
</div>`;
}

/** Fixed, so that the printer repeats it on every sheet. */
function marqueEntrainement(contenu: ContenuDocument): string {
  const texte = filigrane(contenu);
  return texte ? `<div class="filigrane"><span>${e(texte)}</span></div>\n` : "";
}

export function pageImpression(contenu: ContenuDocument): string {
  const orientation = contenu.orientation === "landscape" ? "landscape" : "portrait";
  return `<!DOCTYPE html>
<html lang="fr">
<head>
<meta charset="utf-8">
<title>${e(contenu.titre)}</title>
<style>${feuilleDeStyle(orientation)}</style>
</head>
<body>
${marqueEntrainement(contenu)}<div class="bande"></div>
${entete(contenu)}
<h1 class="titre">${e(contenu.titre)}</h1>
${paires(contenu)}
${tableau(contenu)}
${sections(contenu)}
${sommeEnLettres(contenu)}
${signature(contenu)}
</body>
</html>`;
}
