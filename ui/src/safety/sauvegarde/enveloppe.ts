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

// "    0" ... "    255": the text of each byte as one array element, indented under its member.
const ELEMENTS = Array.from({ length: 256 }, (_, i) => encodeur.encode(`    ${i}`));
const SEPARATEUR = encodeur.encode(",\n");

function tailleTableau(octets: Uint8Array): number {
  let taille = 0;
  for (let i = 0; i < octets.length; i++) taille += (ELEMENTS[octets[i] as number] as Uint8Array).length;
  return taille + SEPARATEUR.length * Math.max(0, octets.length - 1);
}

function ecrireTableau(sortie: Uint8Array, position: number, octets: Uint8Array): number {
  let p = position;
  for (let i = 0; i < octets.length; i++) {
    if (i > 0) {
      sortie[p] = 0x2c;
      sortie[p + 1] = 0x0a;
      p += 2;
    }
    const element = ELEMENTS[octets[i] as number] as Uint8Array;
    for (let j = 0; j < element.length; j++) sortie[p + j] = element[j] as number;
    p += element.length;
  }
  return p;
}

/** The file's bytes: exactly what JSON.stringify(enveloppe, null, 2) gives with plain arrays, built directly. */
export function ecrireEnveloppe(enveloppe: Enveloppe): Uint8Array {
  const { version, algorithme, kdf, iterations } = enveloppe;
  const tete = `{\n  "version": ${JSON.stringify(version)},\n  "algorithme": ${JSON.stringify(algorithme)},\n  "kdf": ${JSON.stringify(kdf)},\n  "iterations": ${JSON.stringify(iterations)},\n`;
  const morceaux: (Uint8Array | { octets: Uint8Array })[] = [];
  const membres: [string, Uint8Array][] = [
    ["sel", enveloppe.sel],
    ["iv", enveloppe.iv],
    ["donnees", enveloppe.donnees],
  ];
  morceaux.push(encodeur.encode(tete));
  membres.forEach(([nom, octets], rang) => {
    const fin = rang === membres.length - 1 ? "\n" : ",\n";
    if (octets.length === 0) {
      morceaux.push(encodeur.encode(`  "${nom}": []${fin}`));
      return;
    }
    morceaux.push(encodeur.encode(`  "${nom}": [\n`), { octets }, encodeur.encode(`\n  ]${fin}`));
  });
  morceaux.push(encodeur.encode("}"));
  const taille = morceaux.reduce((t, m) => t + (m instanceof Uint8Array ? m.length : tailleTableau(m.octets)), 0);
  const sortie = new Uint8Array(taille);
  let p = 0;
  for (const m of morceaux) {
    if (m instanceof Uint8Array) {
      sortie.set(m, p);
      p += m.length;
    } else {
      p = ecrireTableau(sortie, p, m.octets);
    }
  }
  return sortie;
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

/** The checked members, or undefined for a file that is not JSON or not a backup this device can open. */
export function lireEnveloppe(fichier: Uint8Array): EnveloppeLue | undefined {
  let brut: unknown;
  try {
    brut = lireJsonOctets(fichier);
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
