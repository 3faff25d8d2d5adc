// Calendar days as whole numbers, so that "in 3 days" never depends on the hour or on a change to
// summer time: a stored "JJ/MM/AAAA" and today's local date are both read as midnight UTC of that
// calendar day, and only their difference in days is ever used.

import { aujourdhui, validerDate } from "./dates";

const MS_JOUR = 86_400_000;

// A register holds few distinct dates (a gym's members start and end on the same days), and the
// follow-up reads every end date at each opening: each text is checked once.
const JOURS_LUS = new Map<string, number | null>();
const JOURS_LUS_MAX = 20_000;

function lireJour(date: string): number | null {
  const valide = validerDate(date);
  if (!valide.ok) return null;
  const [annee, mois, jour] = valide.iso.split("-").map(Number) as [number, number, number];
  return Date.UTC(annee, mois - 1, jour) / MS_JOUR;
}

/** The day number of a stored date, or null when it is not a real "JJ/MM/AAAA" date. */
export function jourDe(date: unknown): number | null {
  if (typeof date !== "string") return null;
  const connu = JOURS_LUS.get(date);
  if (connu !== undefined) return connu;
  const jour = lireJour(date);
  if (JOURS_LUS.size >= JOURS_LUS_MAX) JOURS_LUS.clear();
  JOURS_LUS.set(date, jour);
  return jour;
}

/** Today's day number on this device's calendar (its own time zone). */
export function jourCourant(maintenant: Date = new Date()): number {
  return jourDe(aujourdhui(maintenant)) as number;
}

/** "JJ/MM/AAAA" of a day number. */
export function dateDuJour(jour: number): string {
  const d = new Date(jour * MS_JOUR);
  const deux = (n: number) => String(n).padStart(2, "0");
  return `${deux(d.getUTCDate())}/${deux(d.getUTCMonth() + 1)}/${String(d.getUTCFullYear()).padStart(4, "0")}`;
}

/**
 * The last day of a period of `mois` months starting on `debut`: the day before the same date
 * `mois` months later, or, when that date does not exist (31 January + 1 month), the last day of
 * that month. 01/12 gives 31/12, 10/11 gives 09/12, 31/01/2027 gives 28/02/2027.
 */
export function finDePeriode(debut: number, mois: number): number {
  const d = new Date(debut * MS_JOUR);
  const annee = d.getUTCFullYear();
  const moisCible = d.getUTCMonth() + mois;
  const dernierDuMois = new Date(Date.UTC(annee, moisCible + 1, 0)).getUTCDate();
  if (d.getUTCDate() > dernierDuMois) return Date.UTC(annee, moisCible, dernierDuMois) / MS_JOUR;
  return Date.UTC(annee, moisCible, d.getUTCDate()) / MS_JOUR - 1;
}
