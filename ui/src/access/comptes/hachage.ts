// Credential hash of PINs and passwords: PBKDF2-HMAC-SHA-256 in the platform's WebCrypto, which
// runs natively and off the page's thread, so the interface stays responsive during the wait.
// A collaborator's phone loads the interface from the main device's plain http:// address, where
// browsers withhold WebCrypto: there the same derivation runs in script (pbkdf2Script.ts).
import { pbkdf2Script, preparerPbkdf2Script } from "./pbkdf2Script";

/** Also the iteration count of the backup cipher. */
export const ITERATIONS_PBKDF2 = 600_000;
const OCTETS_SEL = 16;
const BITS_HACHAGE = 256;

export function octetsVersHex(octets: Uint8Array): string {
  return Array.from(octets, (o) => o.toString(16).padStart(2, "0")).join("");
}

/** Two hex digits per byte; anything else is refused rather than guessed. */
export function hexVersOctets(hex: string): Uint8Array<ArrayBuffer> {
  if (hex.length % 2 !== 0 || !/^[0-9a-fA-F]*$/.test(hex)) throw new Error("Sel du compte illisible.");
  const octets = new Uint8Array(hex.length / 2);
  for (let i = 0; i < octets.length; i++) octets[i] = parseInt(hex.slice(2 * i, 2 * i + 2), 16);
  return octets;
}

/** 16 bytes from the cryptographic random source, as 32 lower-case hex digits. */
export function nouveauSel(): string {
  return octetsVersHex(crypto.getRandomValues(new Uint8Array(OCTETS_SEL)));
}

/**
 * The stored form of a secret: its UTF-8 bytes exactly as typed, the account's salt, 64 lower-case
 * hex digits out. Rejects when the salt is unreadable.
 */
export async function hacherSecret(secret: string, selHex: string, iterations = ITERATIONS_PBKDF2): Promise<string> {
  const sel = hexVersOctets(selHex);
  const subtle = globalThis.crypto?.subtle;
  const octets = new TextEncoder().encode(secret);
  if (!subtle) return octetsVersHex(await pbkdf2Script({ secret: octets, sel, iterations, longueur: BITS_HACHAGE / 8 }));
  const cle = await subtle.importKey("raw", octets, "PBKDF2", false, ["deriveBits"]);
  const bits = await subtle.deriveBits({ name: "PBKDF2", hash: "SHA-256", salt: sel, iterations }, cle, BITS_HACHAGE);
  return octetsVersHex(new Uint8Array(bits));
}

/** Where the derivations will run in script, gets ready for the two of a sign-in before they are asked. */
export function preparerHachage(): void {
  if (!globalThis.crypto?.subtle) preparerPbkdf2Script(2);
}

/** Compares two hex texts over their whole length, whatever the first difference. */
export function egalSansFuite(a: string, b: string): boolean {
  let difference = a.length ^ b.length;
  const longueur = Math.max(a.length, b.length);
  for (let i = 0; i < longueur; i++) difference |= (a.charCodeAt(i) | 0) ^ (b.charCodeAt(i) | 0);
  return difference === 0;
}
