// Error-correction codewords over GF(256) with the QR polynomial x⁸ + x⁴ + x³ + x² + 1.

const POLYNOME_PRIMITIF = 0x11d;

// The exponent table is doubled so that the sum of two logarithms indexes it without a modulo.
const EXP = new Uint8Array(512);
const LOG = new Uint8Array(256);
{
  let x = 1;
  for (let k = 0; k < 255; k++) {
    EXP[k] = x;
    LOG[x] = k;
    x <<= 1;
    if (x & 0x100) x ^= POLYNOME_PRIMITIF;
  }
  for (let k = 255; k < 512; k++) EXP[k] = EXP[k - 255];
}

function produit(a: number, b: number): number {
  return a === 0 || b === 0 ? 0 : EXP[LOG[a] + LOG[b]];
}

/** (x − α⁰)(x − α¹)…(x − α^(e−1)), highest coefficient first (always 1). */
function generateur(e: number): Uint8Array {
  let poly = new Uint8Array([1]);
  for (let i = 0; i < e; i++) {
    const suivant = new Uint8Array(poly.length + 1);
    for (let j = 0; j < poly.length; j++) {
      suivant[j] ^= poly[j];
      suivant[j + 1] ^= produit(poly[j], EXP[i]);
    }
    poly = suivant;
  }
  return poly;
}

/** The remainder of block · x^e divided by the generator: e codewords. */
export function correction(bloc: Uint8Array, e: number): Uint8Array {
  const gen = generateur(e);
  const reste = new Uint8Array(e);
  for (const octet of bloc) {
    const facteur = octet ^ reste[0];
    reste.copyWithin(0, 1);
    reste[e - 1] = 0;
    for (let j = 0; j < e; j++) reste[j] ^= produit(gen[j + 1], facteur);
  }
  return reste;
}
