// The hash chain of the audit journal: each entry's digest covers its content and the
// digest of the entry before it, so any edit, deletion or insertion shows on verification.

import { condenserTextes } from "./sha256-lots";
import type { DemandeEntree, EntreeJournal, ResultatVerification } from "./types";

export const HASH_INITIAL = "0".repeat(64);

const encodeur = new TextEncoder();
const HEX = Array.from({ length: 256 }, (_, i) => i.toString(16).padStart(2, "0"));
const HEX_HAUT = Uint16Array.from(HEX, (h) => h.charCodeAt(0));
const HEX_BAS = Uint16Array.from(HEX, (h) => h.charCodeAt(1));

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

// A collaborator's phone on the main device's http:// address has no WebCrypto; its practice
// records still keep a journal, hashed in script there.
function condenser(texte: string): Promise<ArrayBuffer> {
  const subtle = globalThis.crypto?.subtle;
  if (subtle) return subtle.digest("SHA-256", encodeur.encode(texte));
  return Promise.resolve(condenserTextes([texte]).buffer as ArrayBuffer);
}

/** Whether the digest at `position` is the one written in hexadecimal, compared without building a text. */
function memeEmpreinte(octets: Uint8Array, position: number, hex: unknown): boolean {
  if (typeof hex !== "string" || hex.length !== 64) return false;
  for (let i = 0; i < 32; i++) {
    const octet = octets[position + i] as number;
    if (HEX_HAUT[octet] !== hex.charCodeAt(2 * i) || HEX_BAS[octet] !== hex.charCodeAt(2 * i + 1)) return false;
  }
  return true;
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

/** A chain checked batch by batch, its entries coming in any order. */
export interface VerificationChaine {
  ajouter(lot: readonly EntreeJournal[]): void;
  /** The first entry, in chain order, that does not follow from the one before it. */
  conclure(): ResultatVerification;
}

/**
 * Each batch is hashed, its digests compared, its entries ordered and merged into the order of
 * the batches before it: what is left once all are in is one walk along the chain, so that the
 * page is not held at the end of a long check.
 */
export function verificationChaine(): VerificationChaine {
  // What the walk needs of each entry, by position of arrival; the entries themselves are let go.
  const temps: string[] = [];
  const ids: string[] = [];
  const precedents: unknown[] = [];
  const courants: unknown[] = [];
  const empreintesJustes: boolean[] = [];
  let ordre: number[] = [];
  // Chain order: by time, then by identifier, as the journal's time index orders entries.
  const comparer = (i: number, j: number): number => {
    const a = temps[i] as string;
    const b = temps[j] as string;
    if (a !== b) return a < b ? -1 : 1;
    const x = ids[i] as string;
    const y = ids[j] as string;
    return x < y ? -1 : x > y ? 1 : 0;
  };
  return {
    ajouter(lot) {
      const debut = temps.length;
      const octets = condenserTextes(lot.map(texteChaine));
      lot.forEach((entree, k) => {
        temps.push(String(entree.horodatage));
        ids.push(entree.id);
        precedents.push(entree.hash_precedent);
        courants.push(entree.hash_courant);
        empreintesJustes.push(memeEmpreinte(octets, 32 * k, entree.hash_courant));
      });
      const arrivees = Array.from(lot, (_, k) => debut + k).sort(comparer);
      const fusion: number[] = new Array(ordre.length + arrivees.length);
      let a = 0;
      let b = 0;
      let k = 0;
      while (a < ordre.length && b < arrivees.length) {
        fusion[k++] = comparer(arrivees[b] as number, ordre[a] as number) < 0 ? (arrivees[b++] as number) : (ordre[a++] as number);
      }
      while (a < ordre.length) fusion[k++] = ordre[a++] as number;
      while (b < arrivees.length) fusion[k++] = arrivees[b++] as number;
      ordre = fusion;
    },
    conclure() {
      let attendu: unknown = HASH_INITIAL;
      for (let k = 0; k < ordre.length; k++) {
        const rang = ordre[k] as number;
        if (precedents[rang] !== attendu || !empreintesJustes[rang]) return { intact: false, total: ordre.length, anomalieIndex: k };
        attendu = courants[rang];
      }
      return { intact: true, total: ordre.length };
    },
  };
}

export async function verifierChaine(entrees: readonly EntreeJournal[]): Promise<ResultatVerification> {
  const verification = verificationChaine();
  verification.ajouter(entrees);
  return verification.conclure();
}
