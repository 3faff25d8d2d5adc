// Where the offline queues are kept: one per account of one main device, in the persistent
// preference store. A phone may be shared by a team: a change waits for the account that made it
// and is never sent in another's name, also once that account is revoked.
import { estObjet, texte, type MagasinTexte } from "../../data";
import { estMutation, type MutationEnFile } from "./fileHorsLigne";

export const CLE_FILES = "keldra-wifi-offline-queues";
/** Where earlier versions kept a single queue for the page, whoever had made its changes. */
export const CLE_FILE_ANCIENNE = "keldra-wifi-offline-queue";

/** Whose changes a queue holds. */
export interface Proprietaire {
  /** The main device's identifier; empty when its server gives none (the page's address alone then tells it). */
  appareil: string;
  /** The account's id; empty for changes kept before queues had an owner. */
  compte_id: string;
  /** Shown to the other accounts of this phone: the full name, or the identifier. */
  nom: string;
}

export interface FileDeCompte extends Proprietaire {
  mutations: MutationEnFile[];
}

/** Another account's changes waiting on this phone, which the signed-in account does not send. */
export interface FileEnSouffrance {
  nom: string;
  nombre: number;
}

const APPAREIL = /^[0-9a-f]{32}$/;

/** The main device's identifier as the server gave it; anything else reads as unknown. */
export function appareilLu(valeur: unknown): string {
  const lu = texte(valeur).toLowerCase();
  return APPAREIL.test(lu) ? lu : "";
}

function lireJson(preferences: MagasinTexte, cle: string): unknown {
  try {
    return JSON.parse(preferences.lire(cle, "[]"));
  } catch {
    return [];
  }
}

/** An element that is not a change is dropped rather than sent. */
const mutationsLues = (valeur: unknown): MutationEnFile[] => (Array.isArray(valeur) ? valeur.filter(estMutation) : []);

function fileLue(valeur: unknown): FileDeCompte | null {
  if (!estObjet(valeur)) return null;
  const mutations = mutationsLues(valeur.mutations);
  if (mutations.length === 0) return null;
  return { appareil: appareilLu(valeur.appareil), compte_id: texte(valeur.compte_id), nom: texte(valeur.nom), mutations };
}

/** Unreadable or not a list: none. */
export function lireFiles(preferences: MagasinTexte): FileDeCompte[] {
  const lu = lireJson(preferences, CLE_FILES);
  return Array.isArray(lu) ? lu.map(fileLue).filter((f): f is FileDeCompte => f !== null) : [];
}

/**
 * The queue of the earlier single key carries no account: nothing on the phone tells whose its
 * changes are, so it is kept as nobody's, shown as waiting and never sent in whoever's name
 * signs in next.
 */
export function migrerFileAncienne(preferences: MagasinTexte): void {
  const anciennes = mutationsLues(lireJson(preferences, CLE_FILE_ANCIENNE));
  if (anciennes.length > 0) {
    const orpheline: FileDeCompte = { appareil: "", compte_id: "", nom: "", mutations: anciennes };
    preferences.ecrire(CLE_FILES, JSON.stringify([...lireFiles(preferences), orpheline]));
  }
  preferences.retirer(CLE_FILE_ANCIENNE);
}

// A queue kept while the server gave no device identifier came from this same page and this
// account: once the identifier is known the account takes it back.
const memeAppareil = (a: string, b: string): boolean => a === b || a === "" || b === "";
const aPour = (file: Proprietaire, proprietaire: Proprietaire): boolean =>
  file.compte_id !== "" && file.compte_id === proprietaire.compte_id && (file.appareil === proprietaire.appareil || file.appareil === "");

export function fileDe(files: readonly FileDeCompte[], proprietaire: Proprietaire): MutationEnFile[] {
  return files.filter((f) => aPour(f, proprietaire)).flatMap((f) => f.mutations);
}

export function ecrireFile(preferences: MagasinTexte, proprietaire: Proprietaire, mutations: readonly MutationEnFile[]): void {
  const autres = lireFiles(preferences).filter((f) => !aPour(f, proprietaire));
  const siennes = mutations.length > 0 ? [{ ...proprietaire, mutations: [...mutations] }] : [];
  preferences.ecrire(CLE_FILES, JSON.stringify([...autres, ...siennes]));
}

/** The other queues of this phone for the same main device, the signed-in account's excluded. */
export function filesEnSouffrance(files: readonly FileDeCompte[], proprietaire: Proprietaire): FileEnSouffrance[] {
  return files
    .filter((f) => !aPour(f, proprietaire) && memeAppareil(f.appareil, proprietaire.appareil))
    .map((f) => ({ nom: f.nom, nombre: f.mutations.length }));
}
