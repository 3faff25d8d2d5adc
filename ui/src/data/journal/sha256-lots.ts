// SHA-256 of many short texts in a row, as a journal check needs for every entry: each text is
// written as UTF-8 into one buffer kept from text to text and compressed there, so that hashing a
// hundred thousand entries allocates nothing per entry (a general-purpose hash object per entry
// cost more than the hashing itself).

const K = Int32Array.from([
  0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5, 0xd807aa98, 0x12835b01,
  0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc,
  0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147,
  0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
  0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116, 0x1e376c08,
  0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3, 0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208,
  0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
]);

const INITIAL = Int32Array.from([0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19]);

const encodeur = new TextEncoder();
const w = new Int32Array(64);
const etat = new Int32Array(8);
let tampon = new Uint8Array(1024);

/** Compresses the 64-byte blocks of `octets[0, longueur)` into `etat`. */
function compresser(octets: Uint8Array, longueur: number): void {
  let h0 = etat[0] as number;
  let h1 = etat[1] as number;
  let h2 = etat[2] as number;
  let h3 = etat[3] as number;
  let h4 = etat[4] as number;
  let h5 = etat[5] as number;
  let h6 = etat[6] as number;
  let h7 = etat[7] as number;
  for (let bloc = 0; bloc < longueur; bloc += 64) {
    for (let i = 0; i < 16; i++) {
      const j = bloc + 4 * i;
      w[i] = ((octets[j] as number) << 24) | ((octets[j + 1] as number) << 16) | ((octets[j + 2] as number) << 8) | (octets[j + 3] as number);
    }
    for (let i = 16; i < 64; i++) {
      const a = w[i - 15] as number;
      const b = w[i - 2] as number;
      const s0 = ((a >>> 7) | (a << 25)) ^ ((a >>> 18) | (a << 14)) ^ (a >>> 3);
      const s1 = ((b >>> 17) | (b << 15)) ^ ((b >>> 19) | (b << 13)) ^ (b >>> 10);
      w[i] = ((w[i - 16] as number) + s0 + (w[i - 7] as number) + s1) | 0;
    }
    let a = h0;
    let b = h1;
    let c = h2;
    let d = h3;
    let e = h4;
    let f = h5;
    let g = h6;
    let h = h7;
    for (let i = 0; i < 64; i++) {
      const S1 = ((e >>> 6) | (e << 26)) ^ ((e >>> 11) | (e << 21)) ^ ((e >>> 25) | (e << 7));
      const t1 = (h + S1 + ((e & f) ^ (~e & g)) + (K[i] as number) + (w[i] as number)) | 0;
      const S0 = ((a >>> 2) | (a << 30)) ^ ((a >>> 13) | (a << 19)) ^ ((a >>> 22) | (a << 10));
      const t2 = (S0 + ((a & b) ^ (a & c) ^ (b & c))) | 0;
      h = g;
      g = f;
      f = e;
      e = (d + t1) | 0;
      d = c;
      c = b;
      b = a;
      a = (t1 + t2) | 0;
    }
    h0 = (h0 + a) | 0;
    h1 = (h1 + b) | 0;
    h2 = (h2 + c) | 0;
    h3 = (h3 + d) | 0;
    h4 = (h4 + e) | 0;
    h5 = (h5 + f) | 0;
    h6 = (h6 + g) | 0;
    h7 = (h7 + h) | 0;
  }
  etat[0] = h0;
  etat[1] = h1;
  etat[2] = h2;
  etat[3] = h3;
  etat[4] = h4;
  etat[5] = h5;
  etat[6] = h6;
  etat[7] = h7;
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
  etat.set(INITIAL);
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
