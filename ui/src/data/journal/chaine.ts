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

/** Value of each lowercase hexadecimal digit by character code, -1 for any other character. */
const CHIFFRE_HEX = Int8Array.from({ length: 128 }, (_, code) => "0123456789abcdef".indexOf(String.fromCharCode(code)));

/**
 * Writes the 32 bytes of a digest written in lowercase hexadecimal at `position`; false for
 * anything else. Uppercase is refused: the chain stores lowercase, and a link is a link only when
 * its text is the very digest of the entry before.
 */
function lireEmpreinte(hex: unknown, sortie: Uint8Array, position: number): boolean {
  if (typeof hex !== "string" || hex.length !== 64) return false;
  for (let i = 0; i < 32; i++) {
    const haut = CHIFFRE_HEX[hex.charCodeAt(2 * i)] ?? -1;
    const bas = CHIFFRE_HEX[hex.charCodeAt(2 * i + 1)] ?? -1;
    if (haut < 0 || bas < 0) return false;
    sortie[position + i] = (haut << 4) | bas;
  }
  return true;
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

/** Bytes grown by doubling, 32 per entry. */
class Empreintes {
  octets = new Uint8Array(32 * 1024);
  reserver(entrees: number): void {
    if (this.octets.length >= 32 * entrees) return;
    const plus = new Uint8Array(Math.max(32 * entrees, 2 * this.octets.length));
    plus.set(this.octets);
    this.octets = plus;
  }
  egales(i: number, autres: Empreintes, j: number): boolean {
    const a = this.octets;
    const b = autres.octets;
    for (let k = 0; k < 32; k++) if (a[32 * i + k] !== b[32 * j + k]) return false;
    return true;
  }
}

/**
 * Each batch is hashed, its digests compared, its entries ordered and merged into the order of
 * the batches before it: what is left once all are in is one walk along the chain, so that the
 * page is not held at the end of a long check.
 */
export function verificationChaine(): VerificationChaine {
  // What the walk needs of each entry, by position of arrival; the entries themselves are let go.
  // Digests are kept as bytes: a hundred thousand pairs of 64-character texts kept to the end
  // made the engine's collector walk them again and again during the check.
  const temps: string[] = [];
  const ids: string[] = [];
  // An entry's own digest is kept only when it is right, its link to the one before only when it
  // is a readable digest: a flag says which, and either missing breaks the chain there.
  const precedents = new Empreintes();
  const courants = new Empreintes();
  let lisibles = new Uint8Array(1024);
  const PRECEDENT_LISIBLE = 1;
  const EMPREINTE_JUSTE = 2;
  let ordre = new Int32Array(0);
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
      const fin = debut + lot.length;
      precedents.reserver(fin);
      courants.reserver(fin);
      if (lisibles.length < fin) {
        const plus = new Uint8Array(Math.max(fin, 2 * lisibles.length));
        plus.set(lisibles);
        lisibles = plus;
      }
      lot.forEach((entree, k) => {
        const rang = debut + k;
        temps.push(String(entree.horodatage));
        ids.push(entree.id);
        let drapeaux = lireEmpreinte(entree.hash_precedent, precedents.octets, 32 * rang) ? PRECEDENT_LISIBLE : 0;
        if (memeEmpreinte(octets, 32 * k, entree.hash_courant)) {
          courants.octets.set(octets.subarray(32 * k, 32 * k + 32), 32 * rang);
          drapeaux |= EMPREINTE_JUSTE;
        }
        lisibles[rang] = drapeaux;
      });
      const arrivees = Array.from(lot, (_, k) => debut + k).sort(comparer);
      const fusion = new Int32Array(ordre.length + arrivees.length);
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
      // The first link is to 64 zeros: the bytes of a fresh buffer.
      let attenduDans = new Empreintes();
      let attenduA = 0;
      for (let k = 0; k < ordre.length; k++) {
        const rang = ordre[k] as number;
        const drapeaux = lisibles[rang] as number;
        const lie = (drapeaux & PRECEDENT_LISIBLE) !== 0 && precedents.egales(rang, attenduDans, attenduA);
        if (!lie || (drapeaux & EMPREINTE_JUSTE) === 0) return { intact: false, total: ordre.length, anomalieIndex: k };
        attenduDans = courants;
        attenduA = rang;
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
