// Export and restore as the settings screen runs them: each answers a result with the French text
// to show, never an exception. Every restore failure, whatever its cause, reads the same to the
// user: a wrong passphrase and a damaged file cannot be told apart, by design of the cipher.

import { CATALOGUE, type Resultat, type Store } from "../../data";
import { IDENTITE } from "../../identite";
import { construireCharge, lireCharge } from "./charge";
import { LONGUEUR_PHRASE_MIN, chiffrer, dechiffrer } from "./chiffrement";
import { ecrireEnveloppe, lireEnveloppe } from "./enveloppe";

export const MESSAGE_PHRASE_COURTE = "La phrase secrète doit contenir au moins 6 caractères.";
export const MESSAGE_ECHEC_SAUVEGARDE = "Échec de la sauvegarde.";
export const MESSAGE_SAUVEGARDE_INVALIDE = "Phrase secrète incorrecte ou fichier de sauvegarde invalide.";
export const PREFIXE_SAUVEGARDE_CREEE = "Sauvegarde chiffrée AES-256-GCM créée. ";
export const TYPE_SAUVEGARDE = "application/json";

export const messageRestauration = (tables: number, lignes: number): string => `Sauvegarde restaurée : ${tables} module(s), ${lignes} fiche(s).`;

export const nomFichierSauvegarde = (instant: Date): string => `${IDENTITE.codeProduit.toLowerCase()}-sauvegarde-${instant.getTime()}.keldra.json`;

export const phraseAcceptable = (phrase: string): boolean => phrase.length >= LONGUEUR_PHRASE_MIN;

export interface FichierSauvegarde {
  nomFichier: string;
  octets: Uint8Array;
}

const messageDe = (erreur: unknown): string => (erreur instanceof Error && erreur.message ? erreur.message : MESSAGE_ECHEC_SAUVEGARDE);

/** Reads the profile and every module table, encrypts them and gives the file to save. */
export async function preparerSauvegarde(store: Store, phrase: string, instant = new Date()): Promise<Resultat<FichierSauvegarde>> {
  if (!phraseAcceptable(phrase)) return { ok: false, message: MESSAGE_PHRASE_COURTE };
  try {
    const [structure, lus] = await Promise.all([store.lireProfilStructure(), Promise.all(CATALOGUE.map((m) => store.lireTable(m.table)))]);
    if (!structure.ok) return { ok: false, message: structure.message || MESSAGE_ECHEC_SAUVEGARDE };
    const tables = new Map<string, readonly object[]>();
    for (const [rang, lu] of lus.entries()) {
      if (!lu.ok) return { ok: false, message: lu.message || MESSAGE_ECHEC_SAUVEGARDE };
      tables.set((CATALOGUE[rang] as (typeof CATALOGUE)[number]).table, lu.valeur);
    }
    const enveloppe = await chiffrer(construireCharge(structure.valeur, tables, instant), phrase);
    return { ok: true, valeur: { nomFichier: nomFichierSauvegarde(instant), octets: ecrireEnveloppe(enveloppe) } };
  } catch (erreur) {
    return { ok: false, message: messageDe(erreur) };
  }
}

export interface Restauration {
  tables: number;
  lignes: number;
  /** The profile as restored, to lay over the defaults; absent when the backup had none. */
  structure?: Record<string, unknown>;
}

/** Decrypts the file and replaces the tables it carries, all in one transaction. */
export async function restaurerSauvegarde(store: Store, fichier: Uint8Array, phrase: string, utilisateur: string): Promise<Resultat<Restauration>> {
  if (!phraseAcceptable(phrase)) return { ok: false, message: MESSAGE_PHRASE_COURTE };
  const invalide = { ok: false, message: MESSAGE_SAUVEGARDE_INVALIDE } as const;
  const enveloppe = lireEnveloppe(fichier);
  if (!enveloppe) return invalide;
  try {
    const contenu = lireCharge(await dechiffrer(enveloppe, phrase));
    if (!contenu) return invalide;
    const bilan = await store.restaurerSauvegarde(contenu, utilisateur);
    if (!bilan.ok) return invalide;
    return { ok: true, valeur: contenu.structure ? { ...bilan.valeur, structure: contenu.structure } : bilan.valeur };
  } catch {
    return invalide;
  }
}
