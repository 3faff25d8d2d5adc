// How an entry's time reads wherever the journal is shown: the screen and its A4 document.

/** "2026-12-01T21:56:45.113Z" reads "2026-12-01 21:56:45". */
export function horodatageAffiche(horodatage: string): string {
  return horodatage.slice(0, 19).replace("T", " ");
}
