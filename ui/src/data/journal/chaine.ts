// The hash chain of the audit journal: each entry's digest covers its content and the
// digest of the entry before it, so any edit, deletion or insertion shows on verification.

import type { DemandeEntree, EntreeJournal, ResultatVerification } from "./types";

export const HASH_INITIAL = "0".repeat(64);

const encodeur = new TextEncoder();
const HEX = Array.from({ length: 256 }, (_, i) => i.toString(16).padStart(2, "0"));

/** The six chained fields joined with "|", without escaping. */
export function texteChaine(entree: Omit<EntreeJournal, "id" | "hash_courant">): string {
  return `${entree.hash_precedent}|${entree.horodatage}|${entree.utilisateur}|${entree.action}|${entree.cible}|${entree.details}`;
}

function hexadecimal(octets: ArrayBuffer): string {
  const vue = new Uint8Array(octets);
  let texte = "";
  for (let i = 0; i < vue.length; i++) texte += HEX[vue[i] as number];
  return texte;
}

function condenser(texte: string): Promise<ArrayBuffer> {
  return crypto.subtle.digest("SHA-256", encodeur.encode(texte));
}

export async function sha256Hex(texte: string): Promise<string> {
  return hexadecimal(await condenser(texte));
}

/**
 * Time of a new entry: the clock, but always later than the last entry written, so that the
 * chain order (by time) is the append order even within one millisecond or after the clock
 * was set back.
 */
export function horodatageSuivant(dernier: string | undefined, maintenant: Date): string {
  const iso = maintenant.toISOString();
  if (dernier === undefined || iso > dernier) return iso;
  const precedent = Date.parse(dernier);
  return Number.isNaN(precedent) ? iso : new Date(precedent + 1).toISOString();
}

/** The complete entry that follows `precedent` in the chain. */
export async function sceller(
  demande: DemandeEntree,
  precedent: EntreeJournal | undefined,
  maintenant: Date,
  id: string,
): Promise<EntreeJournal> {
  const sansEmpreinte = {
    id,
    horodatage: horodatageSuivant(precedent?.horodatage, maintenant),
    utilisateur: demande.utilisateur,
    action: demande.action,
    cible: demande.cible,
    details: demande.details,
    hash_precedent: precedent?.hash_courant ?? HASH_INITIAL,
  };
  return { ...sansEmpreinte, hash_courant: await sha256Hex(texteChaine(sansEmpreinte)) };
}

/**
 * Checks entries given in chain order. The digests are independent of one another, so they
 * are all computed at once; only the comparison walks the chain in order.
 */
export async function verifierChaine(entrees: readonly EntreeJournal[]): Promise<ResultatVerification> {
  const empreintes = await Promise.all(entrees.map((e) => condenser(texteChaine(e))));
  let attendu = HASH_INITIAL;
  for (let k = 0; k < entrees.length; k++) {
    const entree = entrees[k] as EntreeJournal;
    if (entree.hash_precedent !== attendu || hexadecimal(empreintes[k] as ArrayBuffer) !== entree.hash_courant) {
      return { intact: false, total: entrees.length, anomalieIndex: k };
    }
    attendu = entree.hash_courant;
  }
  return { intact: true, total: entrees.length };
}
