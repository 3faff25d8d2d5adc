// Selecting the day, the month or the year of a typed date with a double click or two taps.

/** Two taps closer than this make a double tap (ms). */
export const DELAI_DOUBLE_TAPE_MS = 320;

/** The part under the cursor, as [start, end) offsets: day at 0 to 2, month at 3 to 5, else the year. */
export function partieSousCurseur(position: number): [number, number] {
  if (position <= 2) return [0, 2];
  if (position <= 5) return [3, 5];
  return [6, 10];
}

/** Whether a tap at `maintenant` follows the previous one closely enough to count as a double tap. */
export function estDoubleTape(precedente: number | null, maintenant: number): boolean {
  return precedente !== null && maintenant - precedente >= 0 && maintenant - precedente <= DELAI_DOUBLE_TAPE_MS;
}

/** Where the cursor goes in the masked text so that it stays after the same number of digits. */
export function positionApresMasque(masque: string, chiffresAvant: number): number {
  if (chiffresAvant <= 0) return 0;
  let vus = 0;
  for (let i = 0; i < masque.length; i++) {
    if (/\d/.test(masque.charAt(i)) && ++vus === chiffresAvant) return i + 1;
  }
  return masque.length;
}
