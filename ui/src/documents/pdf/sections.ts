// Text sections, framed or not, and the amount in words.
import type { Content, CustomTableLayout } from "pdfmake/interfaces";
import type { SectionDocument, TableauSection } from "../types";
import { COULEURS } from "./mesures";

function lignesUniformes(epaisseur: number, couleur: string, horizontal: number, vertical: number): CustomTableLayout {
  return {
    hLineWidth: () => epaisseur,
    vLineWidth: () => epaisseur,
    hLineColor: () => couleur,
    vLineColor: () => couleur,
    paddingLeft: () => horizontal,
    paddingRight: () => horizontal,
    paddingTop: () => vertical,
    paddingBottom: () => vertical,
  };
}

function tableauSection(tableau: TableauSection): Content {
  const colonnes = tableau.entetes.length;
  return {
    table: {
      widths: Array.from({ length: colonnes }, () => "*"),
      headerRows: 1,
      dontBreakRows: true,
      body: [
        tableau.entetes.map((texte) => ({ text: texte, bold: true, color: COULEURS.blanc, fillColor: COULEURS.bleu })),
        ...tableau.lignes.map((ligne, r) =>
          Array.from({ length: colonnes }, (_, c) => ({
            text: ligne[c] ?? "",
            ...(r % 2 === 1 ? { fillColor: COULEURS.fondClair } : {}),
          })),
        ),
      ],
    },
    layout: lignesUniformes(0.7, COULEURS.ligneInterieure, 5, 4),
    fontSize: 8.2,
    margin: [0, 4, 0, 4],
  };
}

function interieurSection(section: SectionDocument): Content[] {
  return [
    { text: section.titre, fontSize: 10.5, bold: true, color: COULEURS.bleu, margin: [0, 0, 0, 4] },
    ...section.paragraphes.map((texte): Content => ({ text: texte, fontSize: 9, lineHeight: 1.35, margin: [0, 0, 0, 4] })),
    ...(section.points?.length ? [{ ul: section.points, fontSize: 8.8, lineHeight: 1.3, margin: [8, 2, 0, 4] } satisfies Content] : []),
    ...(section.dessin ? [{ svg: section.dessin.svg, width: section.dessin.largeur, margin: [0, 2, 0, 6] } satisfies Content] : []),
    ...(section.tableau && section.tableau.entetes.length > 0 ? [tableauSection(section.tableau)] : []),
  ];
}

const CADRES = {
  simple: { ligne: COULEURS.cadre, fond: COULEURS.fondClair },
  juridique: { ligne: COULEURS.or, fond: COULEURS.fondJuridique },
} as const;

export function blocSection(section: SectionDocument): Content {
  const interieur = interieurSection(section);
  if (!section.encadre) return { stack: interieur, margin: [0, 3, 0, 7] };
  const { ligne, fond } = CADRES[section.encadre];
  return {
    table: { widths: ["*"], body: [[{ stack: interieur, fillColor: fond }]] },
    layout: lignesUniformes(0.75, ligne, 8, 6),
    margin: [0, 3, 0, 7],
  };
}

export function blocSommeEnLettres(mention: string | undefined): Content | undefined {
  if (!mention?.trim()) return undefined;
  return {
    table: {
      widths: ["*"],
      body: [
        [
          {
            text: [
              { text: "Arrêté le présent document à la somme de : ", bold: true, color: COULEURS.bleu },
              { text: `${mention}.`, bold: true, color: COULEURS.texte },
            ],
            fillColor: COULEURS.fondMontant,
          },
        ],
      ],
    },
    layout: { ...lignesUniformes(0.8, COULEURS.bleu, 8, 6) },
    fontSize: 9.2,
    margin: [0, 6, 0, 6],
  };
}
