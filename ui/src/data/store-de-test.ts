// A store on a fresh in-memory engine, for tests of this domain and of the screens
// (kept out of the index so that the in-memory engine never reaches the bundle).

import "fake-indexeddb/auto";
import { IDBFactory } from "fake-indexeddb";
import type { Resultat } from "./resultat";
import { ouvrirStore, type Store } from "./store/store";
import type { ActionResolution, FicheRecue } from "./store/synchronisation";

/** A clock that stays still until moved, so that times in tests are exact. */
export function horlogeManuelle(depart = "2026-12-01T21:56:45.113Z") {
  let instant = Date.parse(depart);
  return {
    lire: () => new Date(instant),
    avancer: (ms: number) => {
      instant += ms;
    },
  };
}

export async function storeDeTest(horloge: () => Date = () => new Date()) {
  const fabrique = new IDBFactory();
  const nomBase = "keldra_test";
  const store = valeur(await ouvrirStore({ fabrique, nomBase, horloge }));
  /** A direct connection, to look at or tamper with what the store wrote. */
  const brut = (): Promise<IDBDatabase> =>
    new Promise((resoudre, rejeter) => {
      const demande = fabrique.open(nomBase);
      demande.onsuccess = () => resoudre(demande.result);
      demande.onerror = () => rejeter(demande.error);
    });
  /** A second store on the same database, as another tab would open it. */
  const autreStore = async () => valeur(await ouvrirStore({ fabrique, nomBase, horloge }));
  return { store, brut, autreStore };
}

/** The value of a result that must have succeeded. */
export function valeur<T>(resultat: Resultat<T>): T {
  if (!resultat.ok) throw new Error(`échec inattendu : ${resultat.message}`);
  return resultat.valeur;
}

/** Runs one request of a raw transaction to its end. */
export function requete<T>(demande: IDBRequest<T>): Promise<T> {
  return new Promise((resoudre, rejeter) => {
    demande.onsuccess = () => resoudre(demande.result);
    demande.onerror = () => rejeter(demande.error);
  });
}

/**
 * Settles a conflict on the record stored under `retenue.id`, compared as the dialog would have
 * shown it; it must be written, since nothing changes it in between.
 */
export async function resoudreSurStocke(store: Store, table: string, retenue: FicheRecue, versionMinimale: number, action: ActionResolution, utilisateur: string) {
  const comparee = valeur(await store.lireEnregistrement(table, retenue.id));
  if (!comparee) throw new Error(`aucune fiche ${table}:${retenue.id} à comparer`);
  const resolu = await store.synchronisation.stockerResolution({ table, comparee, retenue, versionMinimale, action, utilisateur });
  if (resolu.ok && !resolu.valeur.ecrite) throw new Error(`résolution non écrite pour ${table}:${retenue.id}`);
  return resolu;
}
