// Export and restore as the settings screen runs them: each answers a result with the French text
// to show, never an exception. Every restore failure, whatever its cause, reads the same to the
// user: a wrong passphrase and a damaged file cannot be told apart, by design of the cipher.

import { aujourdhui, CLE_NUMEROS_RECUS, TABLES_FICHES, type Resultat, type Store } from "../../data";
import { IDENTITE } from "../../identite";
import { construireCharge, instantExport, lireCharge, type ChargeSauvegarde, type ContenuRecu } from "./charge";
import { LONGUEUR_PHRASE_MIN, chiffrer, dechiffrer } from "./chiffrement";
import { ecrireEnveloppe, lireEnveloppe } from "./enveloppe";

export const MESSAGE_PHRASE_COURTE = "La phrase secrète doit contenir au moins 6 caractères.";
export const MESSAGE_ECHEC_SAUVEGARDE = "Échec de la sauvegarde.";
export const MESSAGE_SAUVEGARDE_INVALIDE = "Phrase secrète incorrecte ou fichier de sauvegarde invalide.";
export const PREFIXE_SAUVEGARDE_CREEE = "Sauvegarde chiffrée AES-256-GCM créée. ";
export const TYPE_SAUVEGARDE = "application/json";

export const messageRestauration = (tables: number, lignes: number): string => `Sauvegarde restaurée : ${tables} module(s), ${lignes} fiche(s).`;

const PREFIXE_NOM = `${IDENTITE.codeProduit.toLowerCase()}-sauvegarde-`;

export const nomFichierSauvegarde = (instant: Date): string => `${PREFIXE_NOM}${instant.getTime()}.keldra.json`;

const INSTANT_DANS_NOM = new RegExp(`${PREFIXE_NOM}(\\d{1,15})(?!\\d)`);

/**
 * The export instant written in a backup's file name, known before any passphrase. A renamed file
 * gives none, and a name is not authenticated: the payload's own instant has the last word.
 */
export function instantDansNom(nom: string): Date | undefined {
  const chiffres = INSTANT_DANS_NOM.exec(nom)?.[1];
  return chiffres === undefined ? undefined : new Date(Number(chiffres));
}

/** What the restore dialog says before anything is replaced. */
export function avertissementRestauration(instant: Date | undefined): string {
  return instant
    ? `Sauvegarde du ${aujourdhui(instant)} — les fiches saisies depuis seront remplacées.`
    : "Les fiches saisies depuis cette sauvegarde seront remplacées ; sa date s'affichera une fois la sauvegarde déchiffrée.";
}

export const phraseAcceptable = (phrase: string): boolean => phrase.length >= LONGUEUR_PHRASE_MIN;

export interface FichierSauvegarde {
  nomFichier: string;
  octets: Uint8Array;
}

const messageDe = (erreur: unknown): string => (erreur instanceof Error && erreur.message ? erreur.message : MESSAGE_ECHEC_SAUVEGARDE);

/** The payload of a backup, manual or automatic: the profile, the receipt numbers and every table of records. */
export async function lireChargeSauvegarde(store: Store, instant: Date): Promise<Resultat<ChargeSauvegarde>> {
  const [structure, numeros, lus] = await Promise.all([
    store.lireProfilStructure(),
    store.lireMeta(CLE_NUMEROS_RECUS),
    Promise.all(TABLES_FICHES.map((table) => store.lireTable(table))),
  ]);
  if (!structure.ok) return { ok: false, message: structure.message || MESSAGE_ECHEC_SAUVEGARDE };
  if (!numeros.ok) return { ok: false, message: numeros.message || MESSAGE_ECHEC_SAUVEGARDE };
  const tables = new Map<string, readonly object[]>();
  for (const [rang, lu] of lus.entries()) {
    if (!lu.ok) return { ok: false, message: lu.message || MESSAGE_ECHEC_SAUVEGARDE };
    tables.set(TABLES_FICHES[rang] as string, lu.valeur);
  }
  return { ok: true, valeur: construireCharge(structure.valeur, tables, instant, numeros.valeur) };
}

/** Reads the profile and every table of records, encrypts them and gives the file to save. */
export async function preparerSauvegarde(store: Store, phrase: string, instant = new Date()): Promise<Resultat<FichierSauvegarde>> {
  if (!phraseAcceptable(phrase)) return { ok: false, message: MESSAGE_PHRASE_COURTE };
  try {
    const charge = await lireChargeSauvegarde(store, instant);
    if (!charge.ok) return charge;
    const enveloppe = await chiffrer(charge.valeur, phrase);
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

/** A backup decrypted and read, not yet restored. */
export interface SauvegardeOuverte {
  contenu: ContenuRecu;
  /** The export instant the payload carries, when readable. */
  instant?: Date;
}

/**
 * Whether the payload's own date reads differently from the one announced before the passphrase
 * (a renamed file, or none announced): then the user sees it before anything is replaced.
 */
export function dateARevoir(annoncee: Date | undefined, ouverte: SauvegardeOuverte): boolean {
  return ouverte.instant !== undefined && avertissementRestauration(ouverte.instant) !== avertissementRestauration(annoncee);
}

/** What a decrypted payload restores, with its date; the message of an unreadable backup otherwise. */
export function lireSauvegardeOuverte(charge: unknown): Resultat<SauvegardeOuverte> {
  const contenu = lireCharge(charge);
  if (!contenu) return { ok: false, message: MESSAGE_SAUVEGARDE_INVALIDE };
  const instant = instantExport(charge);
  return { ok: true, valeur: instant ? { contenu, instant } : { contenu } };
}

/** Decrypts the file and reads what it restores; nothing is written. */
export async function ouvrirSauvegarde(fichier: Uint8Array, phrase: string): Promise<Resultat<SauvegardeOuverte>> {
  if (!phraseAcceptable(phrase)) return { ok: false, message: MESSAGE_PHRASE_COURTE };
  const invalide = { ok: false, message: MESSAGE_SAUVEGARDE_INVALIDE } as const;
  const enveloppe = lireEnveloppe(fichier);
  if (!enveloppe) return invalide;
  try {
    return lireSauvegardeOuverte(await dechiffrer(enveloppe, phrase));
  } catch {
    return invalide;
  }
}

/** Replaces the tables a decrypted backup carries, all in one transaction. */
export async function appliquerSauvegarde(store: Store, { contenu }: SauvegardeOuverte, utilisateur: string): Promise<Resultat<Restauration>> {
  const bilan = await store.restaurerSauvegarde(contenu, utilisateur);
  if (!bilan.ok) return { ok: false, message: MESSAGE_SAUVEGARDE_INVALIDE };
  return { ok: true, valeur: contenu.structure ? { ...bilan.valeur, structure: contenu.structure } : bilan.valeur };
}

/** Decrypts the file and replaces the tables it carries, all in one transaction. */
export async function restaurerSauvegarde(store: Store, fichier: Uint8Array, phrase: string, utilisateur: string): Promise<Resultat<Restauration>> {
  const ouverte = await ouvrirSauvegarde(fichier, phrase);
  return ouverte.ok ? appliquerSauvegarde(store, ouverte.valeur, utilisateur) : ouverte;
}
