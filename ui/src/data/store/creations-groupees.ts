// Many new records in one transaction, each with its own "CREATION" journal entry, as if each had
// been written alone. Committing a few hundred records at once spares the durable commit per
// record that makes a large import slow.
//
// As in ecriture-journalisee.ts, the entries are sealed before the transaction from the journal's
// last entry as this page knows it, and the transaction reads that entry again: when another tab
// wrote in between, the lot is undone and sealed anew.

import type { ValeursEnregistrement } from "../catalogue/types";
import { sceller } from "../journal/chaine";
import type { EntreeJournal } from "../journal/types";
import { nouvelUuid } from "../uuid";
import { INCONNU, derniereEntree, type Base } from "./base";
import { marquerTablesModifiees } from "./comptes-modules";
import { upsert, verifierTable } from "./ecritures";
import { construireEnregistrement, type Enregistrement } from "./enregistrement";
import { ErreurDonnees } from "./erreurs";
import { ecrireFichesEtMarqueurs } from "./fiches-et-marqueurs";
import { enFile } from "./file";
import { TABLE_JOURNAL, TABLE_META } from "./schema";

const ESSAIS_MAX = 8;

class JournalBouge extends Error {
  override name = "JournalBouge";
  constructor(readonly derniere: EntreeJournal | undefined) {
    super("le journal a changé pendant l'écriture");
  }
}

const memeEntree = (a: EntreeJournal | undefined, b: EntreeJournal | undefined) => a?.id === b?.id && a?.hash_courant === b?.hash_courant;

interface Lot {
  enregistrements: Enregistrement[];
  entrees: EntreeJournal[];
}

async function preparerLot(
  base: Base,
  table: string,
  lignes: readonly ValeursEnregistrement[],
  utilisateur: string,
  pratique: boolean,
  precedente: EntreeJournal | undefined,
): Promise<Lot> {
  const lot: Lot = { enregistrements: [], entrees: [] };
  let avant = precedente;
  for (const valeurs of lignes) {
    const id = nouvelUuid();
    let maintenant = base.horloge().toISOString();
    if (!pratique) {
      const demande = { utilisateur, action: "CREATION", cible: `${table}:${id}`, details: "version=1" };
      avant = await sceller(demande, avant, base.horloge(), nouvelUuid());
      lot.entrees.push(avant);
      maintenant = avant.horodatage;
    }
    lot.enregistrements.push(construireEnregistrement(undefined, valeurs, { id, op_uuid: nouvelUuid(), maintenant, pratique }));
  }
  return lot;
}

async function ecrireLot(base: Base, table: string, lignes: readonly ValeursEnregistrement[], utilisateur: string, pratique: boolean): Promise<number> {
  for (let essai = 0; essai < ESSAIS_MAX; essai++) {
    if (!pratique && base.derniereEntreeConnue === INCONNU) {
      base.derniereEntreeConnue = await base.lire([TABLE_JOURNAL], derniereEntree);
    }
    const precedente = base.derniereEntreeConnue === INCONNU ? undefined : base.derniereEntreeConnue;
    const { enregistrements, entrees } = await preparerLot(base, table, lignes, utilisateur, pratique, precedente);
    try {
      await base.ecrire([table, TABLE_JOURNAL, TABLE_META], async (tx) => {
        const lecture = pratique ? undefined : derniereEntree(tx);
        const journal = tx.objectStore(TABLE_JOURNAL);
        await Promise.all([
          marquerTablesModifiees(tx),
          lecture,
          ecrireFichesEtMarqueurs(tx, { mises: enregistrements.map((fiche) => ({ table, fiche })) }),
          ...entrees.map((entree) => journal.add(entree)),
        ]);
        if (!lecture) return;
        const derniere = await lecture;
        if (!memeEntree(derniere, precedente)) throw new JournalBouge(derniere);
      });
    } catch (erreur) {
      if (!(erreur instanceof JournalBouge)) {
        base.derniereEntreeConnue = INCONNU;
        throw erreur;
      }
      base.derniereEntreeConnue = erreur.derniere;
      continue;
    }
    const derniere = entrees.at(-1);
    if (derniere) base.derniereEntreeConnue = derniere;
    return enregistrements.length;
  }
  throw new ErreurDonnees("la base locale change sans cesse pendant l'écriture ; réessayez.");
}

/**
 * Creates one record (with a new id) per line of values; gives how many were written. A line
 * the database refuses undoes its whole transaction, so the lines are then written one by one
 * and only the refused ones are left out.
 */
export async function creerPlusieurs(
  base: Base,
  table: string,
  lignes: readonly ValeursEnregistrement[],
  utilisateur: string,
  pratique = false,
): Promise<number> {
  verifierTable(table);
  if (lignes.length === 0) return 0;
  try {
    return await enFile(base.fileEcritures, () => ecrireLot(base, table, lignes, utilisateur, pratique));
  } catch {
    let ecrites = 0;
    for (const valeurs of lignes) {
      try {
        await upsert(base, table, { ...valeurs, id: undefined, op_uuid: undefined }, utilisateur, pratique);
        ecrites++;
      } catch {
        // This line alone is refused; the others are still written.
      }
    }
    return ecrites;
  }
}
