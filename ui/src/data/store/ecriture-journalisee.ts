// Writes that add a journal entry in their own transaction.
//
// The entry's digest cannot be awaited inside that transaction: it would commit as soon as
// the page waits on anything but the database. So the entry is sealed beforehand, from what
// this page knows of the state (the journal's last entry, the record being changed), and
// the transaction reads that state again, alongside its writes: if anything differs, it is
// undone and the operation is planned anew from what it read. Writes of this page queue one
// behind the other, so the check fails only when another tab wrote in between; the chain
// therefore never forks and follows the order of appends.

import { horodatageSuivant, sceller } from "../journal/chaine";
import type { DemandeEntree, EntreeJournal } from "../journal/types";
import { nouvelUuid } from "../uuid";
import { INCONNU, derniereEntree, type Base, type TransactionEcriture, type TransactionLecture } from "./base";
import { marquerTablesModifiees, toucheUneTableFiches } from "./comptes-modules";
import { ErreurDonnees } from "./erreurs";
import { TABLE_JOURNAL, TABLE_META } from "./schema";
import { enFile } from "./file";

/** What one state of the database makes the operation do. */
export interface Plan<T> {
  resultat: T;
  /** Nothing to write: the result stands as it is (an operation already applied). */
  sansEcriture?: boolean;
  entree?: DemandeEntree;
  /** Issues the writes; the state read in the same transaction is checked after them. */
  ecrire?: (tx: TransactionEcriture) => Promise<unknown>;
}

export interface OperationJournalisee<S, T> {
  /** Module tables the operation reads and writes (the journal and `meta` are always included). */
  tables: string[];
  /** The state as the caller already knows it, or INCONNU to read it first. */
  etatPresume: S | typeof INCONNU;
  /** Reads the state; every request goes out before its first wait, ahead of the plan's writes. */
  lireEtat: (tx: TransactionLecture) => Promise<S>;
  /** Whether two states lead to the same plan. */
  memeEtat: (a: S, b: S) => boolean;
  /** `instant` is the time of the journal entry, so that the data written can carry the same one. */
  planifier: (etat: S, instant: string) => Plan<T>;
}

const ESSAIS_MAX = 8;

class EtatChange<S> extends Error {
  override name = "EtatChange";
  constructor(
    readonly etat: S,
    readonly derniere: EntreeJournal | undefined | typeof INCONNU,
  ) {
    super("l'état a changé pendant l'écriture");
  }
}

function memeEntree(a: EntreeJournal | undefined, b: EntreeJournal | undefined): boolean {
  return a?.id === b?.id && a?.hash_courant === b?.hash_courant;
}

export async function journaliser<S, T>(base: Base, operation: OperationJournalisee<S, T>): Promise<{ resultat: T; entree?: EntreeJournal }> {
  return enFile(base.fileEcritures, async () => {
    let etat = operation.etatPresume;
    for (let essai = 0; essai < ESSAIS_MAX; essai++) {
      let precedente: EntreeJournal | undefined;
      if (etat === INCONNU || base.derniereEntreeConnue === INCONNU) {
        const connu = etat;
        const [lu, derniere] = await base.lire([...operation.tables, TABLE_JOURNAL], (tx) =>
          Promise.all([connu === INCONNU ? operation.lireEtat(tx) : connu, derniereEntree(tx)]),
        );
        etat = lu;
        precedente = base.derniereEntreeConnue = derniere;
      } else {
        precedente = base.derniereEntreeConnue;
      }
      const presume: S = etat;
      const instant = horodatageSuivant(precedente?.horodatage, base.horloge());
      const plan = operation.planifier(presume, instant);
      if (plan.sansEcriture) return { resultat: plan.resultat };
      const entree = plan.entree ? await sceller(plan.entree, precedente, new Date(instant), nouvelUuid()) : undefined;
      try {
        await base.ecrire([...operation.tables, TABLE_JOURNAL, TABLE_META], async (tx) => {
          // Reads go out before the writes, so they see the state the plan was made for.
          const lectureJournal = entree ? derniereEntree(tx) : undefined;
          const [actuel, derniere] = await Promise.all([
            operation.lireEtat(tx),
            lectureJournal,
            plan.ecrire?.(tx),
            entree ? tx.objectStore(TABLE_JOURNAL).add(entree) : undefined,
            toucheUneTableFiches(operation.tables) ? marquerTablesModifiees(tx) : undefined,
          ]);
          const journalBouge = lectureJournal !== undefined && !memeEntree(derniere, precedente);
          if (journalBouge || !operation.memeEtat(presume, actuel)) {
            throw new EtatChange(actuel, lectureJournal ? derniere : INCONNU);
          }
        });
      } catch (erreur) {
        if (!(erreur instanceof EtatChange)) {
          base.derniereEntreeConnue = INCONNU;
          throw erreur;
        }
        etat = erreur.etat as S;
        if (erreur.derniere !== INCONNU) base.derniereEntreeConnue = erreur.derniere;
        continue;
      }
      if (entree) base.derniereEntreeConnue = entree;
      return entree ? { resultat: plan.resultat, entree } : { resultat: plan.resultat };
    }
    throw new ErreurDonnees("la base locale change sans cesse pendant l'écriture ; réessayez.");
  });
}

/** An operation whose plan does not depend on the database's state (only, if it wishes, on the instant). */
export function sansEtat<T>(tables: string[], plan: Plan<T> | ((instant: string) => Plan<T>)): OperationJournalisee<null, T> {
  return {
    tables,
    etatPresume: null,
    lireEtat: async () => null,
    memeEtat: () => true,
    planifier: (_etat, instant) => (typeof plan === "function" ? plan(instant) : plan),
  };
}
