// The backup file: the envelope's members in their fixed order, bytes as arrays of numbers, two
// spaces of indentation (one number per line), UTF-8 without byte order mark. Reading checks every
// member the decryption depends on before any work is spent on it.

import { lireJsonOctets } from "./jsonOctets";

export const ITERATIONS_PBKDF2 = 600_000;
/** Above this a derivation would hold the device for minutes: such a file is not ours. */
export const ITERATIONS_MAX = 10_000_000;
export const TAILLE_SEL = 16;
export const TAILLE_IV = 12;
export const TAILLE_ETIQUETTE = 16;

export interface Enveloppe {
  version: 1;
  algorithme: "AES-256-GCM";
  kdf: "PBKDF2-SHA-256";
  iterations: number;
  sel: Uint8Array;
  iv: Uint8Array;
  /** The ciphertext followed by the 16-byte GCM tag. */
  donnees: Uint8Array;
}

/** What decryption needs of a file, checked. */
export type EnveloppeLue = Pick<Enveloppe, "iterations" | "sel" | "iv" | "donnees">;

const encodeur = new TextEncoder();

// "    0,\n" ... "    255,\n": the text of each byte as one array element, indented under its
// member, laid out flat so that writing an element is a short copy.
const ELEMENTS = Array.from({ length: 256 }, (_, i) => encodeur.encode(`    ${i},\n`));
const ELEMENT_MAX = 9;
const TABLE_ELEMENTS = new Uint8Array(256 * ELEMENT_MAX);
const LONGUEURS = Uint8Array.from(ELEMENTS, (element, i) => (TABLE_ELEMENTS.set(element, i * ELEMENT_MAX), element.length));

/** Writes the elements one per line; the last one's ",\n" is left out. */
function ecrireTableau(sortie: Uint8Array, position: number, octets: Uint8Array): number {
  let p = position;
  for (let i = 0; i < octets.length; i++) {
    const v = octets[i] as number;
    const debut = v * ELEMENT_MAX;
    const n = LONGUEURS[v] as number;
    for (let j = 0; j < n; j++) sortie[p + j] = TABLE_ELEMENTS[debut + j] as number;
    p += n;
  }
  return octets.length > 0 ? p - 2 : p;
}

/** The file's bytes: exactly what JSON.stringify(enveloppe, null, 2) gives with plain arrays, built directly. */
export function ecrireEnveloppe(enveloppe: Enveloppe): Uint8Array {
  const { version, algorithme, kdf, iterations } = enveloppe;
  const morceaux: (Uint8Array | { octets: Uint8Array })[] = [
    encodeur.encode(
      `{\n  "version": ${JSON.stringify(version)},\n  "algorithme": ${JSON.stringify(algorithme)},\n  "kdf": ${JSON.stringify(kdf)},\n  "iterations": ${JSON.stringify(iterations)},\n`,
    ),
  ];
  const membres: [string, Uint8Array][] = [
    ["sel", enveloppe.sel],
    ["iv", enveloppe.iv],
    ["donnees", enveloppe.donnees],
  ];
  membres.forEach(([nom, octets], rang) => {
    const fin = rang === membres.length - 1 ? "\n" : ",\n";
    if (octets.length === 0) morceaux.push(encodeur.encode(`  "${nom}": []${fin}`));
    else morceaux.push(encodeur.encode(`  "${nom}": [\n`), { octets }, encodeur.encode(`\n  ]${fin}`));
  });
  morceaux.push(encodeur.encode("}"));
  const majorant = morceaux.reduce((t, m) => t + (m instanceof Uint8Array ? m.length : m.octets.length * ELEMENT_MAX), 0);
  const sortie = new Uint8Array(majorant);
  let p = 0;
  for (const m of morceaux) {
    if (m instanceof Uint8Array) {
      sortie.set(m, p);
      p += m.length;
    } else {
      p = ecrireTableau(sortie, p, m.octets);
    }
  }
  return sortie.subarray(0, p);
}

function estObjet(valeur: unknown): valeur is Record<string, unknown> {
  return typeof valeur === "object" && valeur !== null && !Array.isArray(valeur) && !(valeur instanceof Uint8Array);
}

/** Bytes of an array member; a member holding anything but integers 0-255 gives undefined. */
function octetsDe(valeur: unknown): Uint8Array | undefined {
  if (valeur instanceof Uint8Array) return valeur;
  if (!Array.isArray(valeur) || !valeur.every((v) => Number.isInteger(v) && v >= 0 && v <= 255)) return undefined;
  return Uint8Array.from(valeur as number[]);
}

function iterationsDe(valeur: unknown): number | undefined {
  if (valeur === undefined || valeur === null || valeur === 0) return ITERATIONS_PBKDF2;
  return typeof valeur === "number" && Number.isInteger(valeur) && valeur >= 1 && valeur <= ITERATIONS_MAX ? valeur : undefined;
}

/** The text without one leading UTF-8 byte order mark, which an editor or a messaging app may add. */
function sansMarqueOrdre(fichier: Uint8Array): Uint8Array {
  return fichier[0] === 0xef && fichier[1] === 0xbb && fichier[2] === 0xbf ? fichier.subarray(3) : fichier;
}

/** The checked members, or undefined for a file that is not JSON or not a backup this device can open. */
export function lireEnveloppe(fichier: Uint8Array): EnveloppeLue | undefined {
  let brut: unknown;
  try {
    brut = lireJsonOctets(sansMarqueOrdre(fichier));
  } catch {
    return undefined;
  }
  if (!estObjet(brut)) return undefined;
  const iterations = iterationsDe(brut["iterations"]);
  const sel = octetsDe(brut["sel"]);
  const iv = octetsDe(brut["iv"]);
  const donnees = octetsDe(brut["donnees"]);
  if (iterations === undefined || sel?.length !== TAILLE_SEL || iv?.length !== TAILLE_IV || !donnees || donnees.length < TAILLE_ETIQUETTE) {
    return undefined;
  }
  return { iterations, sel, iv, donnees };
}
