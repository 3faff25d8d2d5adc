// How the install's progress reads on the update card: real bytes against the announced size, or,
// with no size known, the bytes and the time spent (the bar then shows no share at all).
import type { Progression } from "./installation";

/** Megabytes with one decimal, written the French way. */
export const mo = (n: number): string => n.toFixed(1).replace(".", ",");

/** "45 s", "2 min 05 s". */
export function dureeEcoulee(secondes: number): string {
  if (secondes < 60) return `${secondes} s`;
  return `${Math.floor(secondes / 60)} min ${String(secondes % 60).padStart(2, "0")} s`;
}

/** The line under the step; nothing before the download (the backup has no measure). */
export function ligneProgression(p: Progression): string | undefined {
  if (p.pourcent !== undefined) return `${p.pourcent} % (${mo(p.recuMo ?? 0)} Mo / ${mo(p.totalMo ?? 0)} Mo)`;
  if (p.telechargement) return `${mo(p.recuMo ?? 0)} Mo reçus · ${dureeEcoulee(p.ecouleS ?? 0)} écoulées`;
  return undefined;
}
