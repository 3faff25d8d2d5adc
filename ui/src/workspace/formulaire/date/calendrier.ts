// The calendar panel's model: a month shown as a grid of weeks starting on Monday.

import { validerDate } from "../../../data";

export const ANNEE_MIN = 1920;
export const ANNEE_MAX = 2050;
export const PAS_DECENNIE = 10;

export const MOIS = [
  "Janvier", "Février", "Mars", "Avril", "Mai", "Juin",
  "Juillet", "Août", "Septembre", "Octobre", "Novembre", "Décembre",
] as const;
export const JOURS_SEMAINE = ["Lu", "Ma", "Me", "Je", "Ve", "Sa", "Di"] as const;

/** The years offered in the year list. */
export const ANNEES: readonly number[] = Array.from({ length: ANNEE_MAX - ANNEE_MIN + 1 }, (_, i) => ANNEE_MIN + i);

/** A month shown: `mois` from 1 to 12. */
export interface MoisAffiche {
  annee: number;
  mois: number;
}

function borner(annee: number): number {
  return Math.min(ANNEE_MAX, Math.max(ANNEE_MIN, annee));
}

function lireDate(valeur: string): { jour: number; mois: number; annee: number } | null {
  const date = validerDate(valeur);
  if (!date.ok) return null;
  const [annee, mois, jour] = date.iso.split("-").map(Number) as [number, number, number];
  return { jour, mois, annee };
}

/** The month the panel opens on: the field's date when it is valid, else today's month. */
export function moisInitial(valeur: string, aujourdhui: Date): MoisAffiche {
  const date = lireDate(valeur);
  if (date) return { annee: borner(date.annee), mois: date.mois };
  return { annee: borner(aujourdhui.getFullYear()), mois: aujourdhui.getMonth() + 1 };
}

/** Ten years back or forward, stopping at the ends of the year list. */
export function pasDecennie(affiche: MoisAffiche, sens: -1 | 1): MoisAffiche {
  return { ...affiche, annee: borner(affiche.annee + sens * PAS_DECENNIE) };
}

/** The cells of the month: blanks (null) before the first day so that columns are weekdays from Monday. */
export function grilleMois({ annee, mois }: MoisAffiche): (number | null)[] {
  const decalage = (new Date(annee, mois - 1, 1).getDay() + 6) % 7;
  const jours = new Date(annee, mois, 0).getDate();
  return [...Array<null>(decalage).fill(null), ...Array.from({ length: jours }, (_, i) => i + 1)];
}

/** The day to highlight: the field's date when it lies in the month shown. */
export function jourSurligne(valeur: string, { annee, mois }: MoisAffiche): number | null {
  const date = lireDate(valeur);
  return date && date.annee === annee && date.mois === mois ? date.jour : null;
}

/** "JJ/MM/AAAA" of a day of the month shown. */
export function dateDuJour({ annee, mois }: MoisAffiche, jour: number): string {
  return `${String(jour).padStart(2, "0")}/${String(mois).padStart(2, "0")}/${String(annee).padStart(4, "0")}`;
}

/** The ISO form the native picker takes, or "" when the field holds no valid date. */
export function isoDeLaValeur(valeur: string): string {
  const date = validerDate(valeur);
  return date.ok ? date.iso : "";
}
