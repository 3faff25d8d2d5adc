// One update operation at a time in the whole window, not only on one screen: the update screen may be
// left and opened again while a download runs, and once an installer has started nothing may start
// another (it would run a second backup and a second installer).

export type EtatMaj = "libre" | "occupe" | "installeurLance";

let etat: EtatMaj = "libre";
const abonnes = new Set<() => void>();

export const etatMaj = (): EtatMaj => etat;

function changer(nouveau: EtatMaj): void {
  etat = nouveau;
  for (const abonne of abonnes) abonne();
}

/** Takes the update slot; false when an operation runs or an installer was started. */
export function prendreMaj(): boolean {
  if (etat !== "libre") return false;
  changer("occupe");
  return true;
}

/** Gives the slot back, for good when the operation started an installer. */
export function rendreMaj(installeurLance: boolean): void {
  changer(installeurLance ? "installeurLance" : "libre");
}

/** Calls `abonne` at every change; the returned function stops it. */
export function suivreMaj(abonne: () => void): () => void {
  abonnes.add(abonne);
  return () => abonnes.delete(abonne);
}
