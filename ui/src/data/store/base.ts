// The one connection to the local database and the only place that opens transactions.
// Every write transaction is durable ("strict"): a save reported as done must survive a
// power cut right after, which the engine's relaxed default does not promise.

import { wrap, type IDBPDatabase, type IDBPTransaction } from "idb";
import type { EntreeJournal } from "../journal/types";
import { NOM_BASE, TABLE_JOURNAL, VERSION_SCHEMA, mettreAJourSchema } from "./schema";

export type TransactionLecture = IDBPTransaction<unknown, string[], "readonly" | "readwrite">;
export type TransactionEcriture = IDBPTransaction<unknown, string[], "readwrite">;

export interface OptionsOuverture {
  /** The engine's factory; the page's `indexedDB` by default. */
  fabrique?: IDBFactory;
  nomBase?: string;
  /** The clock of records and journal entries. */
  horloge?: () => Date;
}

/**
 * Sees every write transaction of the connection: `ouvrir` gives the transaction the writing work
 * uses (it may watch its requests) and what to run once that transaction has committed.
 */
export interface ObservateurEcritures {
  ouvrir(tx: TransactionEcriture): { tx: TransactionEcriture; apresValidation: () => Promise<void> };
}

/** Marks what this page does not know yet and must read. */
export const INCONNU: unique symbol = Symbol("inconnu");

export class Base {
  /** Name under which this page's journaled writes queue one behind the other. */
  readonly fileEcritures: string;
  /** The journal's last entry as this page last saw it; every write checks it again. */
  derniereEntreeConnue: EntreeJournal | undefined | typeof INCONNU = INCONNU;
  /** Grows after every committed write of this connection, so readers can tell that nothing changed. */
  generation = 0;
  observateur: ObservateurEcritures | undefined;

  constructor(
    readonly idb: IDBPDatabase,
    readonly horloge: () => Date,
  ) {
    this.fileEcritures = `keldra-ecritures-${idb.name}`;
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
    const suivi = this.observateur?.ouvrir(tx);
    try {
      const resultat = await travail(suivi?.tx ?? tx);
      await fin;
      this.generation += 1;
      await suivi?.apresValidation();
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
}

/** The last entry in chain order (by time, then by identifier). */
export async function derniereEntree(tx: TransactionLecture): Promise<EntreeJournal | undefined> {
  const curseur = await tx.objectStore(TABLE_JOURNAL).index("horodatage").openCursor(null, "prev");
  return curseur?.value as EntreeJournal | undefined;
}
