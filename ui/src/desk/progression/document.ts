// "Évolution du poids" in a programme record's A4 document: the chart, the first and last
// weights with the change, and the latest weigh-ins as figures.

import { disposerCourbe, svgCourbe } from "../../composants/graphique";
import { formatNombre, type ValeursEnregistrement } from "../../data";
import type { SectionDocument } from "../../documents/types";
import { directionObjectif, peseesAdherent, texteEvolution, texteExtremes } from "./pesees";

export const TITRE_EVOLUTION = "Évolution du poids";
const LARGEUR_PT = 480;
const HAUTEUR_PT = 200;
const PESEES_LISTEES = 12;

const kg = (n: number) => formatNombre(Math.round(n * 10) / 10);

/** The section, or none when the member has no readable weigh-in. */
export function sectionsEvolution(fiche: ValeursEnregistrement, fiches: readonly ValeursEnregistrement[]): SectionDocument[] {
  const pesees = peseesAdherent(fiche, fiches);
  const disposition = disposerCourbe(pesees, LARGEUR_PT, HAUTEUR_PT, "kg");
  if (!disposition) return [];
  const direction = directionObjectif(fiche["objectif_client"]);
  const evolution = texteEvolution(pesees);
  const listees = pesees.slice(-PESEES_LISTEES);
  const depart = pesees.length - listees.length;
  return [
    {
      titre: TITRE_EVOLUTION,
      paragraphes: [[texteExtremes(pesees), evolution].filter(Boolean).join(" · ")],
      dessin: { svg: svgCourbe(disposition, { titre: TITRE_EVOLUTION, ...(direction ? { objectif: direction } : {}) }), largeur: LARGEUR_PT, hauteur: HAUTEUR_PT },
      tableau: {
        entetes: ["Date pesée/bilan", "Poids mesuré (kg)", "Écart"],
        lignes: listees.map((p, i) => {
          const precedente = pesees[depart + i - 1];
          const ecart = precedente ? Math.round((p.valeur - precedente.valeur) * 10) / 10 : null;
          return [p.date, kg(p.valeur), ecart === null ? "—" : ecart === 0 ? "=" : `${ecart < 0 ? "−" : "+"}${kg(Math.abs(ecart))}`];
        }),
      },
    },
  ];
}
