// The record store as screens use it: every operation answers a result with the French
// message to show, and no caller ever opens a transaction of its own.

import { TABLES_FICHES } from "../catalogue/catalogue";
import type { ValeursEnregistrement } from "../catalogue/types";
import type { EntreeJournal, ResultatVerification } from "../journal/types";
import { echec, reussite, type Resultat } from "../resultat";
import type { ProfilStructure } from "../structure";
import { Base, type OptionsOuverture } from "./base";
import { compterTables, recompter, type ComptesTables, type EcartComptes, type LectureComptes } from "./comptes-modules";
import { creerPlusieurs } from "./creations-groupees";
import { deleteMany, upsert, verifierTable } from "./ecritures";
import { ecrireEnsemble, type EcritureLiee } from "./ecritures-liees";
import type { Enregistrement } from "./enregistrement";
import { causeErreur } from "./erreurs";
import { clearSamples, loadSamples } from "./exemples";
import { lireResultatsFormation, type ResultatFormationStocke } from "./formation";
import { modifierResultatFormation } from "./formation-modification";
import { ENTREES_RECENTES, append, latest, verify, type ProgressionVerification } from "./journal-audit";
import type { MarqueurSuppression } from "./marqueurs";
import { numeroRecu } from "./numerosRecus";
import { creerProprietaire, type CreationProprietaire } from "./proprietaire";
import { sauvegarderAvantMiseAJour, type BilanSauvegardePreventive } from "./sauvegarde-preventive";
import { TablesEnMemoire } from "./tables-memoire";
import { restaurerContenu, type BilanRestauration, type ContenuRestauration } from "./restauration";
import { enregistrerStructureJournalisee } from "./structure-journalisee";
import { creerStoreSynchronisation, type StoreSynchronisation } from "./synchronisation";
import {
  ecrireMeta,
  ecrireParametre,
  enregistrerCompte,
  enregistrerProfilStructure,
  listerComptes,
  lireMeta,
  lireParametre,
  lireProfilStructure,
  type CompteStocke,
} from "./reglages";
import { applyMarkers, mergeMarkers, readMarkers } from "./suppressions";

export interface Store {
  /**
   * Creates or updates a record with its journal entry; `utilisateur` is the acting user's
   * identifier. Values carrying the `op_uuid` already stored are a replay: the stored record
   * comes back unchanged, so a form saving an edited record leaves `op_uuid` out. Saving back
   * a record as read (with its `version_enregistrement`) takes a single transaction.
   */
  upsert(table: string, valeurs: ValeursEnregistrement, utilisateur: string, pratique?: boolean): Promise<Resultat<Enregistrement>>;
  /** New records with their journal entries, a few hundred per transaction; gives the number written. */
  creerPlusieurs(table: string, lignes: readonly ValeursEnregistrement[], utilisateur: string, pratique?: boolean): Promise<Resultat<number>>;
  /** Records created or updated together with their journal entries and the operation's own: all written or none. */
  ecrireEnsemble(ecriture: EcritureLiee, utilisateur: string, pratique?: boolean): Promise<Resultat<Enregistrement[]>>;
  /** Deletes records, leaving deletion markers for all but practice records; gives the number of ids given. */
  deleteMany(table: string, ids: readonly string[], utilisateur: string): Promise<Resultat<number>>;
  readMarkers(): Promise<Resultat<MarqueurSuppression[]>>;
  mergeMarkers(marqueurs: readonly unknown[]): Promise<Resultat<MarqueurSuppression[]>>;
  /** Applies markers received from another device; gives the number of records deleted. */
  applyMarkers(marqueurs: readonly unknown[], utilisateur: string): Promise<Resultat<number>>;
  loadSamples(utilisateur: string): Promise<Resultat<number>>;
  clearSamples(utilisateur: string): Promise<Resultat<number>>;

  /** A module table's records in key order, kept in memory after the first read and kept exact by every write. */
  lireTable(table: string): Promise<Resultat<Enregistrement[]>>;
  /** Reads every module table not yet in memory, one after the other, so that later reads are instant. */
  prechargerTables(): Promise<Resultat<void>>;
  /** Records per module table, practice ones left out: from memory, else the counts kept while no module table changed, else a full read. */
  compterTables(): Promise<Resultat<LectureComptes>>;
  /** The same counts from a full read of every module table, kept for the next `compterTables`, and the kept ones it found wrong. */
  recompterTables(): Promise<Resultat<{ comptes: ComptesTables; ecarts: EcartComptes[] }>>;
  lireEnregistrement(table: string, id: string): Promise<Resultat<Enregistrement | undefined>>;

  append(utilisateur: string, action: string, cible: string, details: string): Promise<Resultat<EntreeJournal>>;
  verify(progression?: ProgressionVerification): Promise<Resultat<ResultatVerification>>;
  latest(nombre?: number): Promise<Resultat<EntreeJournal[]>>;

  listerComptes(): Promise<Resultat<CompteStocke[]>>;
  enregistrerCompte<C extends CompteStocke>(compte: C): Promise<Resultat<C>>;
  /** The owner, the organisation profile and the "INITIALISATION" entry, all written or none. */
  creerProprietaire<C extends CompteStocke>(compte: C, profil: ProfilStructure): Promise<Resultat<CreationProprietaire<C>>>;
  lireParametre(cle: string): Promise<Resultat<unknown>>;
  ecrireParametre(cle: string, valeur: unknown): Promise<Resultat<void>>;
  lireProfilStructure(): Promise<Resultat<ProfilStructure>>;
  enregistrerProfilStructure(profil: ProfilStructure): Promise<Resultat<ProfilStructure>>;
  /** The profile with its "MAJ_PARAMETRES" journal entry, both written or neither. */
  enregistrerStructure(profil: ProfilStructure, utilisateur: string): Promise<Resultat<ProfilStructure>>;
  /** The backup's module tables replaced, its profile and the "RESTAURATION_SAUVEGARDE" entry: all or nothing. */
  restaurerSauvegarde(contenu: ContenuRestauration, utilisateur: string): Promise<Resultat<BilanRestauration>>;
  /** Every record copied into `meta` before an update, with its "SAUVEGARDE_PREVENTIVE_MAJ" entry: both or neither. */
  sauvegarderAvantMiseAJour(utilisateur: string, version: string, identifiantPaquet: string): Promise<Resultat<BilanSauvegardePreventive>>;
  lireMeta(cle: string): Promise<Resultat<unknown>>;
  ecrireMeta(cle: string, valeur: unknown): Promise<Resultat<void>>;
  /** The receipt number of a payment ("{table}:{id}"): the one it was given, else a new one, never given before. */
  numeroRecu(paiement: string): Promise<Resultat<string>>;
  /** Every stored training result, as stored: readers check what they take. */
  lireResultatsFormation(): Promise<Resultat<unknown[]>>;
  /** Writes the result `modifier` makes of the stored one of that `id` (undefined when none), read in the same transaction. */
  modifierResultatFormation<R extends ResultatFormationStocke>(id: string, modifier: (stocke: unknown) => R): Promise<Resultat<R>>;
  /** The writes of sync packets and conflict resolutions. */
  readonly synchronisation: StoreSynchronisation;
  /**
   * A count that grows after every write this store commits, whatever its kind: equal values
   * mean that nothing was written in between.
   */
  generation(): number;

  fermer(): void;
}

async function resultat<T>(echecPrefixe: string, operation: () => Promise<T>): Promise<Resultat<T>> {
  try {
    return reussite(await operation());
  } catch (erreur) {
    return echec(`${echecPrefixe} : ${causeErreur(erreur)}`);
  }
}

const ENREGISTREMENT = "Enregistrement impossible";
const SUPPRESSION = "Suppression impossible";
const LECTURE = "Lecture impossible";
const SUPPRESSIONS_RECUES = "Mise à jour des suppressions impossible";
const JOURNAL = "Écriture du journal impossible";

export function creerStore(base: Base): Store {
  const memoire = new TablesEnMemoire(base);
  return {
    upsert: (table, valeurs, utilisateur, pratique = false) =>
      resultat(ENREGISTREMENT, () => upsert(base, table, valeurs, utilisateur, pratique)),
    creerPlusieurs: (table, lignes, utilisateur, pratique = false) =>
      resultat(ENREGISTREMENT, () => creerPlusieurs(base, table, lignes, utilisateur, pratique)),
    ecrireEnsemble: (ecriture, utilisateur, pratique = false) =>
      resultat(ENREGISTREMENT, () => ecrireEnsemble(base, ecriture, utilisateur, pratique)),
    deleteMany: (table, ids, utilisateur) => resultat(SUPPRESSION, () => deleteMany(base, table, ids, utilisateur)),
    readMarkers: () => resultat(LECTURE, () => readMarkers(base)),
    mergeMarkers: (marqueurs) => resultat(SUPPRESSIONS_RECUES, () => mergeMarkers(base, marqueurs)),
    applyMarkers: (marqueurs, utilisateur) => resultat(SUPPRESSIONS_RECUES, () => applyMarkers(base, marqueurs, utilisateur)),
    loadSamples: (utilisateur) => resultat("Création des exemples impossible", () => loadSamples(base, utilisateur)),
    clearSamples: (utilisateur) => resultat("Effacement des exemples impossible", () => clearSamples(base, utilisateur)),

    lireTable: (table) => resultat(LECTURE, () => memoire.lire(verifierTable(table))),
    prechargerTables: () =>
      resultat(LECTURE, async () => {
        for (const table of TABLES_FICHES) await memoire.lire(table);
      }),
    compterTables: () =>
      resultat(LECTURE, async () => {
        const enMemoire = await memoire.compter();
        return enMemoire ? { comptes: enMemoire, retenus: false } : compterTables(base);
      }),
    recompterTables: () => resultat(LECTURE, () => recompter(base)),
    lireEnregistrement: (table, id) =>
      resultat(LECTURE, () => {
        verifierTable(table);
        return base.lire([table], (tx) => tx.objectStore(table).get(id) as Promise<Enregistrement | undefined>);
      }),

    append: (utilisateur, action, cible, details) => resultat(JOURNAL, () => append(base, utilisateur, action, cible, details)),
    verify: (progression) => resultat("Vérification du journal impossible", () => verify(base, undefined, progression)),
    latest: (nombre = ENTREES_RECENTES) => resultat("Lecture du journal impossible", () => latest(base, nombre)),

    listerComptes: () => resultat(LECTURE, () => listerComptes(base)),
    enregistrerCompte: (compte) => resultat("Enregistrement du compte impossible", () => enregistrerCompte(base, compte)),
    creerProprietaire: (compte, profil) => resultat("Création du compte Propriétaire impossible", () => creerProprietaire(base, compte, profil)),
    lireParametre: (cle) => resultat(LECTURE, () => lireParametre(base, cle)),
    ecrireParametre: (cle, valeur) => resultat("Enregistrement des paramètres impossible", () => ecrireParametre(base, cle, valeur)),
    lireProfilStructure: () => resultat(LECTURE, () => lireProfilStructure(base)),
    enregistrerProfilStructure: (profil) =>
      resultat("Enregistrement des paramètres impossible", () => enregistrerProfilStructure(base, profil)),
    enregistrerStructure: (profil, utilisateur) =>
      resultat("Enregistrement des paramètres impossible", () => enregistrerStructureJournalisee(base, profil, utilisateur)),
    restaurerSauvegarde: (contenu, utilisateur) => resultat("Restauration impossible", () => restaurerContenu(base, contenu, utilisateur)),
    sauvegarderAvantMiseAJour: (utilisateur, version, paquet) =>
      resultat("Sauvegarde préventive impossible", () => sauvegarderAvantMiseAJour(base, utilisateur, version, paquet)),
    lireMeta: (cle) => resultat(LECTURE, () => lireMeta(base, cle)),
    ecrireMeta: (cle, valeur) => resultat(ENREGISTREMENT, () => ecrireMeta(base, cle, valeur)),
    numeroRecu: (paiement) => resultat("Numérotation du reçu impossible", () => numeroRecu(base, paiement)),
    lireResultatsFormation: () => resultat(LECTURE, () => lireResultatsFormation(base)),
    modifierResultatFormation: (id, modifier) =>
      resultat("Enregistrement du résultat de formation impossible", () => modifierResultatFormation(base, id, modifier)),
    synchronisation: creerStoreSynchronisation(base),
    generation: () => base.generation,

    fermer: () => base.fermer(),
  };
}

/** Opens a store on the given engine (a fresh connection each call). */
export async function ouvrirStore(options: OptionsOuverture = {}): Promise<Resultat<Store>> {
  return resultat("Ouverture de la base locale impossible", async () => creerStore(await Base.ouvrir(options)));
}

let storeDeLaPage: Promise<Resultat<Store>> | undefined;

/** The page's one store, opened at the first call; a failed opening is tried again at the next. */
export function storePage(options: OptionsOuverture = {}): Promise<Resultat<Store>> {
  if (!storeDeLaPage) {
    const ouverture = ouvrirStore(options);
    storeDeLaPage = ouverture;
    void ouverture.then((r) => {
      if (!r.ok && storeDeLaPage === ouverture) storeDeLaPage = undefined;
    });
  }
  return storeDeLaPage;
}
