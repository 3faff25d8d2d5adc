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

/** Under this key of the settings, the owner's price and length of each formula. */
export const CLE_TARIFS_FORMULES = "tarifs_formules";

export interface TarifFormule {
  /** Whole currency units; null when the owner left it blank. */
  prix: number | null;
  mois: number;
}

export type TarifsFormules = Readonly<Record<string, TarifFormule>>;

export const FORMULES: readonly string[] = Object.keys(MOIS_PAR_FORMULE);
export const MOIS_MAX = 24;

const prixLu = (valeur: unknown): number | null => (typeof valeur === "number" && Number.isInteger(valeur) && valeur >= 0 ? valeur : null);
const moisLu = (valeur: unknown): number | null => (typeof valeur === "number" && Number.isInteger(valeur) && valeur >= 1 && valeur <= MOIS_MAX ? valeur : null);

/** The saved settings, each formula read over its default length; null when none were ever saved. */
export function lireTarifs(stocke: unknown): TarifsFormules | null {
  if (typeof stocke !== "object" || stocke === null || Array.isArray(stocke)) return null;
  const source = stocke as Record<string, unknown>;
  const tarifs: Record<string, TarifFormule> = {};
  for (const formule of FORMULES) {
    const lu = source[formule];
    const objet = typeof lu === "object" && lu !== null ? (lu as Record<string, unknown>) : {};
    tarifs[formule] = { prix: prixLu(objet["prix"]), mois: moisLu(objet["mois"]) ?? moisDeFormule(formule) };
  }
  return tarifs;
}

/** What the settings propose before the owner saves them: the usual lengths, the prices last charged. */
export function tarifsProposes(derniers: ReadonlyMap<string, number>): TarifsFormules {
  return Object.fromEntries(FORMULES.map((formule) => [formule, { prix: derniers.get(formule) ?? null, mois: moisDeFormule(formule) }]));
}
