// Opening a chosen backup file, manual or automatic: the file says which it is, and both end in the
// same payload, read and restored the same way.

import { lireSauvegardeOuverte, MESSAGE_PHRASE_COURTE, MESSAGE_SAUVEGARDE_INVALIDE, ouvrirSauvegarde, phraseAcceptable, type SauvegardeOuverte } from "../sauvegarde";
import type { Resultat } from "../../data";
import { dechiffrerFichierAuto } from "./chiffrement";
import { estFichierAuto, lireFichierAuto } from "./fichier";

const invalide = { ok: false, message: MESSAGE_SAUVEGARDE_INVALIDE } as const;

export async function ouvrirSauvegardeQuelconque(fichier: Uint8Array, phrase: string): Promise<Resultat<SauvegardeOuverte>> {
  if (!estFichierAuto(fichier)) return ouvrirSauvegarde(fichier, phrase);
  if (!phraseAcceptable(phrase)) return { ok: false, message: MESSAGE_PHRASE_COURTE };
  const lu = lireFichierAuto(fichier);
  if (!lu) return invalide;
  try {
    return lireSauvegardeOuverte(JSON.parse(new TextDecoder("utf-8", { fatal: true }).decode(await dechiffrerFichierAuto(lu, phrase))));
  } catch {
    return invalide;
  }
}
