// Calendar days as whole numbers: a stored "JJ/MM/AAAA" and today's local date both read as
// midnight UTC of that day, so "in 3 days" never depends on the hour or on summer time.

import { aujourdhui, validerDate } from "../../data";

const MS_JOUR = 86_400_000;

/** The day number of a stored date, or null when it is not a real "JJ/MM/AAAA" date. */
export function jourDe(date: unknown): number | null {
  if (typeof date !== "string") return null;
  const valide = validerDate(date);
  if (!valide.ok) return null;
  const [annee, mois, jour] = valide.iso.split("-").map(Number) as [number, number, number];
  return Date.UTC(annee, mois - 1, jour) / MS_JOUR;
}

export function jourCourant(maintenant: Date): number {
  return jourDe(aujourdhui(maintenant)) as number;
}
