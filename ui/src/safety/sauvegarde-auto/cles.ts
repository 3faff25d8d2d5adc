// The key pair of the automatic backups. The device keeps the public key, which can only lock; the
// private key leaves the activation only encrypted under the passphrase, so nothing on the device
// can open a backup without it.

import { base64EnOctets, octetsEnBase64 } from "../../bridge";
import { ITERATIONS_PBKDF2 } from "../sauvegarde/enveloppe";

export const TAILLE_SEL = 16;
export const TAILLE_IV = 12;
export const ALGORITHME_PAIRE = "RSA-OAEP-3072-SHA-256";

const PAIRE: RsaHashedKeyGenParams = { name: "RSA-OAEP", modulusLength: 3072, publicExponent: new Uint8Array([1, 0, 1]), hash: "SHA-256" };
const IMPORT_RSA: RsaHashedImportParams = { name: "RSA-OAEP", hash: "SHA-256" };

/** The private key (PKCS #8) encrypted with AES-256-GCM under a key derived from the passphrase. */
export interface ClePriveeChiffree {
  format: "PKCS8";
  algorithme: "AES-256-GCM";
  kdf: "PBKDF2-SHA-256";
  iterations: number;
  /** Base64, as every byte string of the automatic backups. */
  sel: string;
  iv: string;
  donnees: string;
}

export interface ClesSauvegarde {
  algorithme: typeof ALGORITHME_PAIRE;
  /** SubjectPublicKeyInfo, Base64. */
  publique: string;
  privee: ClePriveeChiffree;
}

const encodeur = new TextEncoder();
async function clePhrase(phrase: string, sel: Uint8Array<ArrayBuffer>, iterations: number): Promise<CryptoKey> {
  const materiau = await crypto.subtle.importKey("raw", encodeur.encode(phrase), "PBKDF2", false, ["deriveKey"]);
  return crypto.subtle.deriveKey({ name: "PBKDF2", hash: "SHA-256", salt: sel, iterations }, materiau, { name: "AES-GCM", length: 256 }, false, ["encrypt", "decrypt"]);
}

/** A new pair; the private key is kept only in its encrypted form. */
export async function creerCles(phrase: string, iterations = ITERATIONS_PBKDF2): Promise<ClesSauvegarde> {
  const paire = await crypto.subtle.generateKey(PAIRE, true, ["encrypt", "decrypt"]);
  const [publique, pkcs8] = await Promise.all([crypto.subtle.exportKey("spki", paire.publicKey), crypto.subtle.exportKey("pkcs8", paire.privateKey)]);
  const sel = crypto.getRandomValues(new Uint8Array(TAILLE_SEL));
  const iv = crypto.getRandomValues(new Uint8Array(TAILLE_IV));
  const donnees = await crypto.subtle.encrypt({ name: "AES-GCM", iv, tagLength: 128 }, await clePhrase(phrase, sel, iterations), pkcs8);
  new Uint8Array(pkcs8).fill(0);
  return {
    algorithme: ALGORITHME_PAIRE,
    publique: octetsEnBase64(new Uint8Array(publique)),
    privee: {
      format: "PKCS8",
      algorithme: "AES-256-GCM",
      kdf: "PBKDF2-SHA-256",
      iterations,
      sel: octetsEnBase64(sel),
      iv: octetsEnBase64(iv),
      donnees: octetsEnBase64(new Uint8Array(donnees)),
    },
  };
}

export function importerClePublique(publique: string): Promise<CryptoKey> {
  return crypto.subtle.importKey("spki", base64EnOctets(publique), IMPORT_RSA, false, ["encrypt"]);
}

/** The private key, usable only to open a content key; throws when the passphrase is wrong. */
export async function ouvrirClePrivee(privee: ClePriveeChiffree, phrase: string): Promise<CryptoKey> {
  const cle = await clePhrase(phrase, base64EnOctets(privee.sel), privee.iterations);
  const pkcs8 = await crypto.subtle.decrypt({ name: "AES-GCM", iv: base64EnOctets(privee.iv), tagLength: 128 }, cle, base64EnOctets(privee.donnees));
  try {
    return await crypto.subtle.importKey("pkcs8", pkcs8, IMPORT_RSA, false, ["decrypt"]);
  } finally {
    new Uint8Array(pkcs8).fill(0);
  }
}
