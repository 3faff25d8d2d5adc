// Label/value boxes in rows of equal columns; a full-width box closes the row it interrupts.
import type { Content, CustomTableLayout } from "pdfmake/interfaces";
import type { Orientation, PaireFiche } from "../types";
import { GEOMETRIE } from "../types";
import { COULEURS } from "./mesures";

/** A row of boxes, or one full-width box alone. */
export type RangeePaires = { pleineLargeur: true; paire: PaireFiche } | { pleineLargeur: false; paires: PaireFiche[] };

export function rangeesPaires(paires: readonly PaireFiche[], parLigne: number): RangeePaires[] {
  const rangees: RangeePaires[] = [];
  let courante: PaireFiche[] = [];
  const fermer = () => {
    if (courante.length > 0) rangees.push({ pleineLargeur: false, paires: courante });
    courante = [];
  };
  for (const paire of paires) {
    if (paire.pleineLargeur) {
      fermer();
      rangees.push({ pleineLargeur: true, paire });
      continue;
    }
    courante.push(paire);
    if (courante.length === parLigne) fermer();
  }
  fermer();
  return rangees;
}

function cadre(espacementHorizontal: number): CustomTableLayout {
  return {
    hLineWidth: () => 0.65,
    vLineWidth: () => 0.65,
    hLineColor: () => COULEURS.cadre,
    vLineColor: () => COULEURS.cadre,
    paddingLeft: () => espacementHorizontal,
    paddingRight: () => espacementHorizontal,
    paddingTop: () => 5,
    paddingBottom: () => 5,
  };
}

function libelle(paire: PaireFiche): Content {
  return { text: paire.libelle.toUpperCase(), fontSize: 7.5, bold: true, color: COULEURS.libelle, margin: [0, 0, 0, 2] };
}

function boite(paire: PaireFiche): Content {
  const valeur: Content = paire.estMontant
    ? { text: paire.valeur, fontSize: 9.5, bold: true, color: COULEURS.bleu, alignment: "right" }
    : { text: paire.valeur, fontSize: 9.5, color: COULEURS.texte, alignment: "left" };
  return {
    table: {
      widths: ["*"],
      body: [[{ stack: [libelle(paire), valeur], fillColor: paire.estMontant ? COULEURS.fondMontant : COULEURS.fondClair }]],
    },
    layout: cadre(6),
  };
}

function boitePleineLargeur(paire: PaireFiche): Content {
  return {
    table: {
      widths: ["*"],
      body: [
        [
          {
            stack: [libelle(paire), { text: paire.valeur, fontSize: 9.2, color: COULEURS.texte, alignment: "left" }],
            fillColor: COULEURS.fondClair,
          },
        ],
      ],
    },
    layout: cadre(7),
    margin: [0, 0, 0, 6],
  };
}

export function blocPaires(paires: readonly PaireFiche[] | undefined, orientation: Orientation): Content[] {
  if (!paires?.length) return [];
  const parLigne = GEOMETRIE[orientation].pairesParLigne;
  return rangeesPaires(paires, parLigne).map((rangee) => {
    if (rangee.pleineLargeur) return boitePleineLargeur(rangee.paire);
    const vides = parLigne - rangee.paires.length;
    return {
      columns: [
        ...rangee.paires.map((paire) => ({ width: "*", stack: [boite(paire)] })),
        ...Array.from({ length: vides }, () => ({ width: "*", text: "" })),
      ],
      columnGap: 8,
      margin: [0, 0, 0, 6],
    } satisfies Content;
  });
}
