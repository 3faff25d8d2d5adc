// Each automatic backup gets its own AES-256-GCM key, drawn for it and kept only locked with the
// device's public key: writing a backup needs no secret, opening one needs the passphrase.

import { ALGORITHME_PAIRE, TAILLE_IV, importerClePublique, ouvrirClePrivee, type ClesSauvegarde } from "./cles";
import { TYPE_FICHIER_AUTO, type FichierAuto, type FichierAutoLu } from "./fichier";
import { base64EnTranches, type Ceder } from "./tranches";

const RSA = { name: "RSA-OAEP" } as const;
const AES = { name: "AES-GCM", length: 256 } as const;

export async function chiffrerPourCles(clair: Uint8Array<ArrayBuffer>, cles: ClesSauvegarde, ceder: Ceder): Promise<FichierAuto> {
  const contenu = await crypto.subtle.generateKey(AES, true, ["encrypt"]);
  const brute = new Uint8Array(await crypto.subtle.exportKey("raw", contenu));
  const cleContenu = new Uint8Array(await crypto.subtle.encrypt(RSA, await importerClePublique(cles.publique), brute));
  brute.fill(0);
  const iv = crypto.getRandomValues(new Uint8Array(TAILLE_IV));
  const donnees = new Uint8Array(await crypto.subtle.encrypt({ name: "AES-GCM", iv, tagLength: 128 }, contenu, clair));
  return {
    version: 2,
    type: TYPE_FICHIER_AUTO,
    algorithme: "AES-256-GCM",
    enveloppe_cle: ALGORITHME_PAIRE,
    cle_contenu: await base64EnTranches(cleContenu, ceder),
    cle_privee: cles.privee,
    iv: await base64EnTranches(iv, ceder),
    donnees: await base64EnTranches(donnees, ceder),
  };
}

/** The payload's bytes; throws when the passphrase is wrong or the file was altered. */
export async function dechiffrerFichierAuto(lu: FichierAutoLu, phrase: string): Promise<Uint8Array> {
  const privee = await ouvrirClePrivee(lu.privee, phrase);
  const brute = new Uint8Array(await crypto.subtle.decrypt(RSA, privee, lu.cleContenu));
  const contenu = await crypto.subtle.importKey("raw", brute, "AES-GCM", false, ["decrypt"]);
  brute.fill(0);
  return new Uint8Array(await crypto.subtle.decrypt({ name: "AES-GCM", iv: lu.iv, tagLength: 128 }, contenu, lu.donnees));
}

