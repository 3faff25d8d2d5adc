// Outcome of a data operation: the value, or the French text a screen shows as it is.

export type Resultat<T> = { ok: true; valeur: T } | { ok: false; message: string };

export function reussite<T>(valeur: T): Resultat<T> {
  return { ok: true, valeur };
}

export function echec<T>(message: string): Resultat<T> {
  return { ok: false, message };
}
