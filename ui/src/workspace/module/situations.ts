// What a subscription's dates and balance say today, beside the stored status: a status is what
// someone chose, and "Expiré" stays unset until someone sets it by hand. The list shows it as the
// "Situation" column, sorts by it and filters on it.

import { formatMontant, type DefinitionModule, type ValeursEnregistrement } from "../../data";
import { jourCourant } from "../../data/formats/jours";
import { echeance, estSuivi, JOURS_AVANT_FIN } from "../relances/echeances";
import type { CouleurBadge } from "./badges";

const expire = (jours: number | null) => jours !== null && jours < 0;
const bientot = (jours: number | null) => jours !== null && jours >= 0 && jours <= JOURS_AVANT_FIN;
const impaye = (reste: number) => reste > 0;

export interface FiltreSituation {
  valeur: string;
  libelle: string;
  garde: (jours: number | null, reste: number) => boolean;
}

export const FILTRES_SITUATION: readonly FiltreSituation[] = [
  { valeur: "SITUATION_IMPAYES", libelle: "Impayés", garde: (_jours, reste) => impaye(reste) },
  { valeur: "SITUATION_BIENTOT", libelle: `Expire ≤ ${JOURS_AVANT_FIN} j`, garde: bientot },
  { valeur: "SITUATION_EXPIRES", libelle: "Expirés", garde: expire },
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

/** The list column that shows the situation; no field of the record bears its key. */
export const COLONNE_SITUATION = "situation";
export const LIBELLE_SITUATION = "Situation";

export type GenreSituation = "bientot" | "expire" | "solde" | "a-jour";

export interface Situation {
  genre: GenreSituation;
  /** Days from today to the end date, negative once ended. */
  jours: number;
  reste: number;
}

// Most urgent first, as the follow-up screen's groups: ending soon, ended, owing, up to date;
// within each, the nearest end, the most recent end, the largest balance.
const RANGS: Record<GenreSituation, number> = { bientot: 0, expire: 1, solde: 2, "a-jour": 3 };
const ORDRES: Record<GenreSituation, (s: Situation) => number> = {
  bientot: (s) => s.jours,
  expire: (s) => -s.jours,
  solde: (s) => -s.reste,
  "a-jour": () => 0,
};
const COULEURS: Record<GenreSituation, CouleurBadge> = { bientot: "orange", expire: "rouge", solde: "orange", "a-jour": "vert" };

/**
 * The situation of a subscription on day `aujourdhui` (see `jourCourant`): its end comes first,
 * then its balance. A suspended or cancelled subscription has none: nobody follows it up.
 */
export function situation(e: ValeursEnregistrement, aujourdhui: number): Situation | null {
  if (!estSuivi(e)) return null;
  const { jours, reste } = echeance(e, aujourdhui);
  const genre: GenreSituation = bientot(jours) ? "bientot" : expire(jours) ? "expire" : impaye(reste) ? "solde" : "a-jour";
  return { genre, jours: jours ?? 0, reste };
}

export function texteSituation(s: Situation, devise: string): string {
  switch (s.genre) {
    case "bientot":
      return s.jours === 0 ? "Expire aujourd'hui" : `Expire dans ${s.jours} j`;
    case "expire":
      return `Expiré depuis ${-s.jours} j`;
    case "solde":
      return `Solde dû ${formatMontant(s.reste, devise)}`;
    case "a-jour":
      return "À jour";
  }
}

export const couleurSituation = (s: Situation): CouleurBadge => COULEURS[s.genre];

/** Orders situations as `situation` ranks them, the subscriptions without one last. */
export function comparerSituations(a: Situation | null, b: Situation | null): number {
  if (a === null || b === null) return (a === null ? 1 : 0) - (b === null ? 1 : 0);
  return RANGS[a.genre] - RANGS[b.genre] || ORDRES[a.genre](a) - ORDRES[b.genre](b);
}
