// Quick filters on what a subscription's dates and balance say today, beside the stored status:
// a status is what someone chose, and "Expiré" stays unset until someone sets it by hand.

import type { DefinitionModule, ValeursEnregistrement } from "../../data";
import { jourCourant } from "../../data/formats/jours";
import { echeance, estSuivi, JOURS_AVANT_FIN } from "../relances/echeances";

export interface FiltreSituation {
  valeur: string;
  libelle: string;
  garde: (jours: number | null, reste: number) => boolean;
}

export const FILTRES_SITUATION: readonly FiltreSituation[] = [
  { valeur: "SITUATION_IMPAYES", libelle: "Impayés", garde: (_jours, reste) => reste > 0 },
  { valeur: "SITUATION_BIENTOT", libelle: `Expire ≤ ${JOURS_AVANT_FIN} j`, garde: (jours) => jours !== null && jours >= 0 && jours <= JOURS_AVANT_FIN },
  { valeur: "SITUATION_EXPIRES", libelle: "Expirés", garde: (jours) => jours !== null && jours < 0 },
];

/** The modules whose records run for a period and carry a balance. */
export function offreSituations(module: DefinitionModule): boolean {
  return module.dureePeriode !== undefined;
}

/**
 * The test of a situation filter, or null for any other filter value; like the follow-up screen,
 * it leaves suspended and cancelled subscriptions out.
 */
export function testSituation(filtre: string, maintenant: Date = new Date()): ((e: ValeursEnregistrement) => boolean) | null {
  const choisi = FILTRES_SITUATION.find((f) => f.valeur === filtre);
  if (!choisi) return null;
  const aujourdhui = jourCourant(maintenant);
  return (e) => {
    if (!estSuivi(e)) return false;
    const { jours, reste } = echeance(e, aujourdhui);
    return choisi.garde(jours, reste);
  };
}
