// The automatic backup file: a JSON text whose byte strings are Base64. It carries the content key
// locked for the device's public key and the private key locked under the passphrase, so one file
// and the passphrase restore everything, and the file alone restores nothing.

import { base64EnOctets } from "../../bridge";
import { ITERATIONS_MAX } from "../sauvegarde/enveloppe";
import { ALGORITHME_PAIRE, TAILLE_IV, TAILLE_SEL, type ClePriveeChiffree } from "./cles";

export const TYPE_FICHIER_AUTO = "sauvegarde-automatique";
const TAILLE_CLE_ENVELOPPEE = 384;
const TAILLE_ETIQUETTE = 16;

export interface FichierAuto {
  version: 2;
  type: typeof TYPE_FICHIER_AUTO;
  algorithme: "AES-256-GCM";
  enveloppe_cle: typeof ALGORITHME_PAIRE;
  /** The payload's AES-256 key encrypted with RSA-OAEP for the device's public key, Base64. */
  cle_contenu: string;
  cle_privee: ClePriveeChiffree;
  iv: string;
  /** The compact UTF-8 JSON payload encrypted, followed by the 16-byte tag, Base64. */
  donnees: string;
}

const MARQUE = "\u0000";

/** The file text, two spaces of indentation; the long ciphertext is placed without a second copy of the header's work. */
export function ecrireFichierAuto(fichier: FichierAuto): string {
  const [avant, apres] = JSON.stringify({ ...fichier, donnees: MARQUE }, null, 2).split(JSON.stringify(MARQUE)) as [string, string];
  return `${avant}"${fichier.donnees}"${apres}`;
}

/** What decryption needs, checked; the lengths are those of the keys and vectors the format uses. */
export interface FichierAutoLu {
  cleContenu: Uint8Array<ArrayBuffer>;
  privee: ClePriveeChiffree;
  iv: Uint8Array<ArrayBuffer>;
  donnees: Uint8Array<ArrayBuffer>;
}

const decodeur = new TextDecoder("utf-8", { fatal: true });
const estObjet = (v: unknown): v is Record<string, unknown> => typeof v === "object" && v !== null && !Array.isArray(v);

function octets(valeur: unknown, taille?: number): Uint8Array<ArrayBuffer> | undefined {
  if (typeof valeur !== "string") return undefined;
  try {
    const lus = base64EnOctets(valeur);
    return taille === undefined || lus.length === taille ? lus : undefined;
  } catch {
    return undefined;
  }
}

/** Whether the file announces itself as an automatic backup, read from its first bytes only. */
export function estFichierAuto(fichier: Uint8Array): boolean {
  return new TextDecoder().decode(fichier.subarray(0, 256)).includes(`"${TYPE_FICHIER_AUTO}"`);
}

/** The checked members, or undefined for a file that is not an automatic backup this device can open. */
export function lireFichierAuto(fichier: Uint8Array): FichierAutoLu | undefined {
  let brut: unknown;
  try {
    const texte = decodeur.decode(fichier);
    brut = JSON.parse(texte.charCodeAt(0) === 0xfeff ? texte.slice(1) : texte);
  } catch {
    return undefined;
  }
  if (!estObjet(brut) || brut["type"] !== TYPE_FICHIER_AUTO || brut["enveloppe_cle"] !== ALGORITHME_PAIRE) return undefined;
  const privee = brut["cle_privee"];
  if (!estObjet(privee)) return undefined;
  const iterations = privee["iterations"];
  if (typeof iterations !== "number" || !Number.isInteger(iterations) || iterations < 1 || iterations > ITERATIONS_MAX) return undefined;
  const cleContenu = octets(brut["cle_contenu"], TAILLE_CLE_ENVELOPPEE);
  const iv = octets(brut["iv"], TAILLE_IV);
  const donnees = octets(brut["donnees"]);
  const sel = octets(privee["sel"], TAILLE_SEL);
  const ivPrivee = octets(privee["iv"], TAILLE_IV);
  const pkcs8 = octets(privee["donnees"]);
  if (!cleContenu || !iv || !donnees || donnees.length < TAILLE_ETIQUETTE || !sel || !ivPrivee || !pkcs8 || pkcs8.length <= TAILLE_ETIQUETTE) return undefined;
  return {
    cleContenu,
    iv,
    donnees,
    privee: {
      format: "PKCS8",
      algorithme: "AES-256-GCM",
      kdf: "PBKDF2-SHA-256",
      iterations,
      sel: privee["sel"] as string,
      iv: privee["iv"] as string,
      donnees: privee["donnees"] as string,
    },
  };
}
