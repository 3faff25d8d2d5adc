// The one connection to the local database and the only place that opens transactions.
// Every write transaction is durable ("strict"): a save reported as done must survive a
// power cut right after, which the engine's relaxed default does not promise.

import { wrap, type IDBPDatabase, type IDBPTransaction } from "idb";
import { sceller } from "../journal/chaine";
import type { DemandeEntree, EntreeJournal } from "../journal/types";
import { nouvelUuid } from "../uuid";
import { ErreurDonnees } from "./erreurs";
import { NOM_BASE, TABLE_JOURNAL, TABLE_META, VERSION_SCHEMA, mettreAJourSchema } from "./schema";
import { sousVerrou } from "./verrou";

export type TransactionLecture = IDBPTransaction<unknown, string[], "readonly" | "readwrite">;
export type TransactionEcriture = IDBPTransaction<unknown, string[], "readwrite">;

export interface OptionsOuverture {
  /** The engine's factory; the page's `indexedDB` by default. */
  fabrique?: IDBFactory;
  nomBase?: string;
  /** The clock of records and journal entries. */
  horloge?: () => Date;
}

/** What a journaled write has read and will write once the journal entry is sealed. */
export interface Preparation<T> {
  /** The result when nothing needs writing (an operation already applied). */
  immediat?: T;
  /** The journal entry to add in the same transaction, if any. */
  entree?: DemandeEntree;
  /**
   * Writes the change. It first checks that what was read still holds and throws
   * `Perime` otherwise; the whole operation is then prepared again.
   */
  ecrire?: (tx: TransactionEcriture) => Promise<void>;
  resultat: T;
}

/** Signals that the database changed between preparation and writing. */
export class Perime extends Error {
  override name = "Perime";
}

const ESSAIS_MAX = 5;

export class Base {
  private readonly verrou: string;

  constructor(
    readonly idb: IDBPDatabase,
    readonly horloge: () => Date,
  ) {
    this.verrou = `keldra-ecritures-${idb.name}`;
  }

  static async ouvrir(options: OptionsOuverture = {}): Promise<Base> {
    const fabrique = options.fabrique ?? indexedDB;
    const demande = fabrique.open(options.nomBase ?? NOM_BASE, VERSION_SCHEMA);
    demande.onupgradeneeded = (evenement) => mettreAJourSchema(demande.result, evenement.oldVersion);
    const idb = (await wrap(demande)) as IDBPDatabase;
    // Another page upgrading the schema must not wait on this connection forever.
    idb.addEventListener("versionchange", () => idb.close());
    return new Base(idb, options.horloge ?? (() => new Date()));
  }

  fermer(): void {
    this.idb.close();
  }

  async lire<T>(tables: string[], travail: (tx: TransactionLecture) => Promise<T>): Promise<T> {
    const tx = this.idb.transaction(tables, "readonly");
    const fin = tx.done;
    try {
      const resultat = await travail(tx);
      await fin;
      return resultat;
    } catch (erreur) {
      await fin.catch(() => undefined);
      throw erreur;
    }
  }

  /** One read-write transaction: all of `travail` is written, or nothing if it throws. */
  async ecrire<T>(tables: string[], travail: (tx: TransactionEcriture) => Promise<T>): Promise<T> {
    const tx = this.idb.transaction(tables, "readwrite", { durability: "strict" });
    const fin = tx.done;
    try {
      const resultat = await travail(tx);
      await fin;
      return resultat;
    } catch (erreur) {
      try {
        tx.abort();
      } catch {
        // Already finished or aborted by the engine: nothing more to undo.
      }
      await fin.catch(() => undefined);
      throw erreur;
    }
  }

  /**
   * A write that may add a journal entry in its own transaction. The digest of the entry
   * cannot be awaited inside that transaction (it would commit as soon as the page waits on
   * something else than the database), so the change is prepared from a first reading, the
   * entry sealed outside, and the transaction then checks that nothing moved meanwhile.
   * Holding the write lock throughout keeps appends from taking the same previous entry.
   */
  async journaliser<T>(tables: string[], preparer: (tx: TransactionLecture) => Promise<Preparation<T>>): Promise<T> {
    return (await this.journaliserAvecEntree(tables, preparer)).resultat;
  }

  /** As `journaliser`, also giving the entry written, if any. */
  journaliserAvecEntree<T>(
    tables: string[],
    preparer: (tx: TransactionLecture) => Promise<Preparation<T>>,
  ): Promise<{ resultat: T; entree?: EntreeJournal }> {
    return sousVerrou(this.verrou, async () => {
      for (let essai = 0; essai < ESSAIS_MAX; essai++) {
        const lecture = await this.lire([...tables, TABLE_JOURNAL], async (tx) => {
          const preparation = await preparer(tx);
          const precedent = preparation.entree ? await derniereEntree(tx) : undefined;
          return { preparation, precedent };
        });
        const { preparation, precedent } = lecture;
        if (preparation.immediat !== undefined) return { resultat: preparation.immediat };
        const demande = preparation.entree;
        const entree = demande ? await sceller(demande, precedent, this.horloge(), nouvelUuid()) : undefined;
        try {
          await this.ecrire([...tables, TABLE_JOURNAL, TABLE_META], async (tx) => {
            if (entree) {
              const dernier = await derniereEntree(tx);
              if (dernier?.id !== precedent?.id || dernier?.hash_courant !== precedent?.hash_courant) throw new Perime();
            }
            await preparation.ecrire?.(tx);
            if (entree) await tx.objectStore(TABLE_JOURNAL).add(entree);
          });
          return entree ? { resultat: preparation.resultat, entree } : { resultat: preparation.resultat };
        } catch (erreur) {
          if (!(erreur instanceof Perime)) throw erreur;
        }
      }
      throw new ErreurDonnees("la base locale change sans cesse pendant l'écriture ; réessayez.");
    });
  }
}

/** The last entry in chain order (by time, then by identifier). */
export async function derniereEntree(tx: TransactionLecture): Promise<EntreeJournal | undefined> {
  const curseur = await tx.objectStore(TABLE_JOURNAL).index("horodatage").openCursor(null, "prev");
  return curseur?.value as EntreeJournal | undefined;
}
