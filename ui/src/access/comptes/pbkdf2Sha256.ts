// PBKDF2-HMAC-SHA-256 in plain script, for the pages that have no WebCrypto. It works on 32-bit
// words: the two padded HMAC key blocks are compressed once, and each of the 600 000 rounds is then
// two compressions of a single block, with nothing copied to or from bytes. That makes it nearly
// twice as fast as a general-purpose hash library, and far faster than WebAssembly hash modules,
// whose every call crosses into the module and copies its bytes.

// The worker loads this file: the compression comes from its own file rather than the data domain's
// surface, which would bring the store into the worker.
import { compresserBloc, ETAT_INITIAL_SHA256 } from "../../data/sha256/compression";

const OCTETS_BLOC = 64;
const OCTETS_CONDENSE = 32;
/** Rounds between two pauses of `pbkdf2Sha256`: about a millisecond of work. */
const TOURS_PAR_PAUSE = 1_000;

/** SHA-256 of `message` continued from `etat`, which has already taken `dejaLus` bytes (whole blocks). */
function condenser(etat: Int32Array, message: Uint8Array, dejaLus = 0): Int32Array {
  const blocs = Math.ceil((message.length + 9) / OCTETS_BLOC);
  const octets = new Uint8Array(blocs * OCTETS_BLOC);
  octets.set(message);
  octets[message.length] = 0x80;
  const vue = new DataView(octets.buffer);
  const bits = (dejaLus + message.length) * 8;
  vue.setUint32(octets.length - 8, Math.floor(bits / 2 ** 32));
  vue.setUint32(octets.length - 4, bits >>> 0);
  const resultat = Int32Array.from(etat);
  const bloc = new Int32Array(16);
  for (let n = 0; n < blocs; n++) {
    for (let i = 0; i < 16; i++) bloc[i] = vue.getInt32(n * OCTETS_BLOC + 4 * i);
    compresserBloc(resultat, bloc, resultat);
  }
  return resultat;
}

/** The state after the key's padded block, for the inner (0x36) or outer (0x5c) hash of HMAC. */
function etatCle(cle: Uint8Array, masque: number): Int32Array {
  const bloc = new Uint8Array(OCTETS_BLOC);
  bloc.set(cle);
  const vue = new DataView(bloc.buffer);
  const mots = new Int32Array(16);
  for (let i = 0; i < 16; i++) mots[i] = vue.getInt32(4 * i) ^ masque;
  const etat = Int32Array.from(ETAT_INITIAL_SHA256);
  compresserBloc(etat, mots, etat);
  return etat;
}

/**
 * The derived key of `longueur` bytes. A generator that pauses every thousand rounds, so that a
 * caller on the page can let it paint; `pbkdf2Sha256Direct` runs it without pausing.
 */
export function* pbkdf2Sha256(secret: Uint8Array, sel: Uint8Array, iterations: number, longueur: number): Generator<void, Uint8Array> {
  const cle = secret.length > OCTETS_BLOC ? motsVersOctets(condenser(ETAT_INITIAL_SHA256, secret)) : secret;
  const interieur = etatCle(cle, 0x36363636);
  const exterieur = etatCle(cle, 0x5c5c5c5c);
  const derivee = new Uint8Array(Math.ceil(longueur / OCTETS_CONDENSE) * OCTETS_CONDENSE);
  // A 32-byte message after a key block, padded: the layout of every round's two compressions.
  const bloc = new Int32Array(16);
  bloc[8] = 0x80000000 | 0;
  bloc[15] = (OCTETS_BLOC + OCTETS_CONDENSE) * 8;
  for (let numero = 1; numero * OCTETS_CONDENSE <= derivee.length; numero++) {
    const premier = new Uint8Array(sel.length + 4);
    premier.set(sel);
    new DataView(premier.buffer).setUint32(sel.length, numero);
    bloc.set(condenser(interieur, premier, OCTETS_BLOC));
    compresserBloc(exterieur, bloc, bloc);
    const cumul = bloc.slice(0, 8);
    for (let tour = 1; tour < iterations; tour++) {
      compresserBloc(interieur, bloc, bloc);
      compresserBloc(exterieur, bloc, bloc);
      for (let i = 0; i < 8; i++) cumul[i] ^= bloc[i];
      if (tour % TOURS_PAR_PAUSE === 0) yield;
    }
    derivee.set(motsVersOctets(cumul), (numero - 1) * OCTETS_CONDENSE);
  }
  return derivee.slice(0, longueur);
}

export function pbkdf2Sha256Direct(secret: Uint8Array, sel: Uint8Array, iterations: number, longueur: number): Uint8Array {
  const etapes = pbkdf2Sha256(secret, sel, iterations, longueur);
  for (;;) {
    const etape = etapes.next();
    if (etape.done) return etape.value;
  }
}

function motsVersOctets(mots: Int32Array): Uint8Array {
  const octets = new Uint8Array(mots.length * 4);
  const vue = new DataView(octets.buffer);
  mots.forEach((mot, i) => vue.setInt32(4 * i, mot));
  return octets;
}
