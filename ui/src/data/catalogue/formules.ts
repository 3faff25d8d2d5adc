// How long each formula of the subscriptions runs, in months: what a new subscription's end and a
// renewal's period are proposed from.

/** Months each formula covers; the booklet of 10 sessions stays valid 3 months. */
export const MOIS_PAR_FORMULE: Readonly<Record<string, number>> = {
  "Mensuel Muscu + Cardio": 1,
  "Mensuel Cours collectifs": 1,
  "Forfait Étudiant / Jeune": 1,
  "Trimestriel Fidélité": 3,
  "Carnet 10 séances": 3,
  "Coaching perso VIP": 1,
};

const MOIS_PAR_DEFAUT = 1;

export function moisDeFormule(formule: unknown): number {
  return MOIS_PAR_FORMULE[String(formule ?? "")] ?? MOIS_PAR_DEFAUT;
}
