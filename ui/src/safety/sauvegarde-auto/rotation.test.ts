import { describe, expect, it } from "vitest";
import { sauvegardesASupprimer, type SauvegardeDatee } from "./rotation";

/** Local time, so days and weeks are the device's whatever zone the tests run in. */
const le = (jour: number, heure = 8, minute = 2) => new Date(2026, 0, jour, heure, minute);
const nom = (d: Date) => `fit-sauvegarde-auto-${d.getTime()}.keldra.json`;
const datee = (d: Date): SauvegardeDatee => ({ nom: nom(d), instant: d });

/** Runs the days one after the other: each day's backups are written, then the folder is thinned. */
function simuler(jours: readonly Date[][]): Date[] {
  let dossier: SauvegardeDatee[] = [];
  for (const sauvegardes of jours) {
    dossier.push(...sauvegardes.map(datee));
    const supprimees = new Set(sauvegardesASupprimer(dossier));
    dossier = dossier.filter((s) => !supprimees.has(s.nom));
  }
  return dossier.map((s) => s.instant).sort((a, b) => a.getTime() - b.getTime());
}

const jours = (de: number, a: number, ...heures: number[]) => Array.from({ length: a - de + 1 }, (_, i) => (heures.length ? heures : [8]).map((h) => le(de + i, h)));

describe("thinning the automatic backups over simulated days", () => {
  // 2026-01-05 is a Monday; weeks run Monday to Sunday.
  it.each<[string, Date[][], Date[]]>([
    ["a few days keep everything", jours(5, 9), [5, 6, 7, 8, 9].map((j) => le(j))],
    [
      "70 days in a row: the last 14 days (two whole weeks), and the Sunday of each of the 6 weeks before",
      jours(5, 74),
      [...[25, 32, 39, 46, 53, 60].map((j) => le(j)), ...Array.from({ length: 14 }, (_, i) => le(61 + i))],
    ],
    [
      "several a day: the day keeps its newest",
      jours(5, 6, 8, 12, 19),
      [le(5, 19), le(6, 19)],
    ],
    [
      "a month closed: days without a backup do not count, nothing recent is lost",
      [...jours(5, 24), ...jours(60, 62)],
      [le(11), ...Array.from({ length: 11 }, (_, i) => le(14 + i)), le(60), le(61), le(62)],
    ],
    [
      "one backup a week: under 14 days that have one, every one stays",
      [5, 12, 19, 26, 33, 40, 47, 54, 61, 68].map((j) => [le(j)]),
      [5, 12, 19, 26, 33, 40, 47, 54, 61, 68].map((j) => le(j)),
    ],
    [
      "a hundred and one days ending on a Wednesday: the last 14 days, and the Sundays of the older weeks, 8 weeks in all",
      jours(5, 105),
      [...[60, 67, 74, 81, 88].map((j) => le(j)), ...Array.from({ length: 14 }, (_, i) => le(92 + i))],
    ],
  ])("%s", (_nom, simulation, attendu) => {
    expect(simuler(simulation)).toEqual(attendu);
  });

  it("deletes oldest first and never a name it was not given", () => {
    const dossier = jours(5, 40).flat().map(datee);
    const supprimees = sauvegardesASupprimer(dossier);
    const instants = supprimees.map((n) => dossier.find((s) => s.nom === n)!.instant.getTime());
    expect(instants).toEqual([...instants].sort((a, b) => a - b));
    expect(supprimees.every((n) => dossier.some((s) => s.nom === n))).toBe(true);
  });
});
