// PBKDF2-HMAC-SHA-256 and AES-256-GCM through the engine's WebCrypto: the derivation and the cipher
// run natively and off the page's thread, so the window stays responsive while they work.

import { ITERATIONS_PBKDF2, TAILLE_IV, TAILLE_SEL, type Enveloppe, type EnveloppeLue } from "./enveloppe";

export const LONGUEUR_PHRASE_MIN = 6;
export const MESSAGE_PHRASE_COURTE_CHIFFREMENT = "La phrase de sauvegarde doit contenir au moins 6 caractères.";

export class ErreurPhrase extends Error {
  override name = "ErreurPhrase";
}

const encodeur = new TextEncoder();
const decodeur = new TextDecoder("utf-8", { fatal: true });

async function deriverCle(phrase: string, sel: Uint8Array<ArrayBuffer>, iterations: number): Promise<CryptoKey> {
  const materiau = await crypto.subtle.importKey("raw", encodeur.encode(phrase), "PBKDF2", false, ["deriveKey"]);
  return crypto.subtle.deriveKey({ name: "PBKDF2", hash: "SHA-256", salt: sel, iterations }, materiau, { name: "AES-GCM", length: 256 }, false, [
    "encrypt",
    "decrypt",
  ]);
}

const enTampon = (octets: Uint8Array): Uint8Array<ArrayBuffer> => (octets.buffer instanceof ArrayBuffer ? (octets as Uint8Array<ArrayBuffer>) : new Uint8Array(octets));

/** The payload as compact UTF-8 JSON, encrypted under a fresh salt and IV. */
export async function chiffrer(charge: unknown, phrase: string, iterations = ITERATIONS_PBKDF2): Promise<Enveloppe> {
  if (phrase.length < LONGUEUR_PHRASE_MIN) throw new ErreurPhrase(MESSAGE_PHRASE_COURTE_CHIFFREMENT);
  const sel = crypto.getRandomValues(new Uint8Array(TAILLE_SEL));
  const iv = crypto.getRandomValues(new Uint8Array(TAILLE_IV));
  const clair = encodeur.encode(JSON.stringify(charge));
  const cle = await deriverCle(phrase, sel, iterations);
  const donnees = new Uint8Array(await crypto.subtle.encrypt({ name: "AES-GCM", iv, tagLength: 128 }, cle, clair));
  return { version: 1, algorithme: "AES-256-GCM", kdf: "PBKDF2-SHA-256", iterations, sel, iv, donnees };
}

/** The payload parsed; throws when the passphrase is wrong (the tag does not verify) or the plaintext is not JSON. */
export async function dechiffrer(enveloppe: EnveloppeLue, phrase: string): Promise<unknown> {
  const cle = await deriverCle(phrase, enTampon(enveloppe.sel), enveloppe.iterations);
  const clair = await crypto.subtle.decrypt({ name: "AES-GCM", iv: enTampon(enveloppe.iv), tagLength: 128 }, cle, enTampon(enveloppe.donnees));
  return JSON.parse(decodeur.decode(clair));
}
