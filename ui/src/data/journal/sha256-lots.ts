// SHA-256 of many short texts in a row, as a journal check needs for every entry: each text is
// written as UTF-8 into one buffer kept from text to text and compressed there, so that hashing a
// hundred thousand entries allocates nothing per entry (a general-purpose hash object per entry
// cost more than the hashing itself).

import { compresserBloc, ETAT_INITIAL_SHA256 } from "../sha256/compression";

const encodeur = new TextEncoder();
const bloc = new Int32Array(16);
const etat = new Int32Array(8);
let tampon = new Uint8Array(1024);

/** Compresses the 64-byte blocks of `octets[0, longueur)` into `etat`. */
function compresser(octets: Uint8Array, longueur: number): void {
  for (let debut = 0; debut < longueur; debut += 64) {
    for (let i = 0; i < 16; i++) {
      const j = debut + 4 * i;
      bloc[i] = ((octets[j] as number) << 24) | ((octets[j + 1] as number) << 16) | ((octets[j + 2] as number) << 8) | (octets[j + 3] as number);
    }
    compresserBloc(etat, bloc, etat);
  }
}

/** The SHA-256 digest of `texte` in UTF-8 (as TextEncoder writes it), into `sortie` at `position`. */
function condenserDans(texte: string, sortie: Uint8Array, position: number): void {
  // UTF-8 takes at most 3 bytes per UTF-16 unit; padding adds at most 72.
  const place = 3 * texte.length + 72;
  if (tampon.length < place) tampon = new Uint8Array(Math.max(place, 2 * tampon.length));
  const longueur = encodeur.encodeInto(texte, tampon).written;
  const total = (longueur + 72) & ~63;
  tampon[longueur] = 0x80;
  tampon.fill(0, longueur + 1, total - 4);
  // Bit length on 64 bits, of which the high word stays 0 below 512 MB of text.
  const bits = longueur * 8;
  tampon[total - 4] = bits >>> 24;
  tampon[total - 3] = bits >>> 16;
  tampon[total - 2] = bits >>> 8;
  tampon[total - 1] = bits;
  etat.set(ETAT_INITIAL_SHA256);
  compresser(tampon, total);
  for (let i = 0; i < 8; i++) {
    const mot = etat[i] as number;
    const j = position + 4 * i;
    sortie[j] = mot >>> 24;
    sortie[j + 1] = mot >>> 16;
    sortie[j + 2] = mot >>> 8;
    sortie[j + 3] = mot;
  }
}

/** The SHA-256 digests of `textes`, 32 bytes each, one after the other. */
export function condenserTextes(textes: readonly string[]): Uint8Array {
  const octets = new Uint8Array(32 * textes.length);
  for (let i = 0; i < textes.length; i++) condenserDans(textes[i] as string, octets, 32 * i);
  return octets;
}
