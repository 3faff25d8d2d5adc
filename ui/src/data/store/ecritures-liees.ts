// Several records written as one operation: all of them with their journal entries, plus entries
// that name the operation itself, or nothing. A renewal that updated the subscription but lost the
// cash entry would leave the till short of money the member paid.
//
// As in creations-groupees.ts, the entries are sealed before the transaction, from the journal's
// last entry and the records as this page read them; the transaction reads both again and, when
// another tab wrote in between, is undone and sealed anew.

import type { ValeursEnregistrement } from "../catalogue/types";
import { sceller } from "../journal/chaine";
import type { EntreeJournal } from "../journal/types";
import { nouvelUuid } from "../uuid";
import { INCONNU, derniereEntree, type Base, type TransactionLecture } from "./base";
import { marquerTablesModifiees } from "./comptes-modules";
import { verifierTable } from "./ecritures";
import { egalProfond } from "./egalite";
import { construireEnregistrement, estObjet, identifiantOuNouveau, versionStockee, type Enregistrement } from "./enregistrement";
import { ErreurDonnees } from "./erreurs";
import { ecrireFichesEtMarqueurs } from "./fiches-et-marqueurs";
import { enFile } from "./file";
import { TABLE_JOURNAL, TABLE_META } from "./schema";

export interface FicheLiee {
  table: string;
  /**
   * The record's values. With an `id`, the stored record of that id is updated; with a
   * `version_enregistrement` too, only if it is still at that version.
   */
  valeurs: ValeursEnregistrement;
}

export interface EcritureLiee {
  fiches: readonly FicheLiee[];
  /** Entries after the records' own, for what the operation means ("RELANCE_WHATSAPP"). */
  entrees?: readonly { action: string; cible: string; details: string }[];
}

const ESSAIS_MAX = 8;

class EtatBouge extends Error {
  override name = "EtatBouge";
}

interface Cible {
  table: string;
  id: string;
  opUuid: string;
  valeurs: ValeursEnregistrement;
}

const memeEntree = (a: EntreeJournal | undefined, b: EntreeJournal | undefined) => a?.id === b?.id && a?.hash_courant === b?.hash_courant;

function lireEtat(tx: TransactionLecture, cibles: readonly Cible[]) {
  return Promise.all([
    Promise.all(cibles.map(({ table, id }) => tx.objectStore(table).get(id) as Promise<Enregistrement | undefined>)),
    derniereEntree(tx),
  ]);
}

function verifierVersions(cibles: readonly Cible[], existants: readonly (Enregistrement | undefined)[]): void {
  cibles.forEach(({ valeurs }, i) => {
    const attendue = valeurs["version_enregistrement"];
    const existant = existants[i];
    if (typeof attendue === "number" && existant && versionStockee(existant.version_enregistrement) !== attendue) {
      throw new ErreurDonnees("la fiche a été modifiée entre-temps ; rouvrez-la et recommencez.");
    }
  });
}

async function preparer(
  base: Base,
  cibles: readonly Cible[],
  existants: readonly (Enregistrement | undefined)[],
  ecriture: EcritureLiee,
  utilisateur: string,
  pratique: boolean,
  precedente: EntreeJournal | undefined,
) {
  const fiches: { table: string; fiche: Enregistrement }[] = [];
  const entrees: EntreeJournal[] = [];
  let avant = precedente;
  for (const [i, { table, id, opUuid, valeurs }] of cibles.entries()) {
    const existant = existants[i];
    let maintenant = base.horloge().toISOString();
    const fiche = (instant: string) => construireEnregistrement(existant, valeurs, { id, op_uuid: opUuid, maintenant: instant, pratique });
    if (!pratique) {
      const demande = {
        utilisateur,
        action: existant ? "MODIFICATION" : "CREATION",
        cible: `${table}:${id}`,
        details: `version=${fiche("").version_enregistrement}`,
      };
      avant = await sceller(demande, avant, base.horloge(), nouvelUuid());
      entrees.push(avant);
      maintenant = avant.horodatage;
    }
    fiches.push({ table, fiche: fiche(maintenant) });
  }
  if (!pratique) {
    for (const entree of ecriture.entrees ?? []) {
      avant = await sceller({ utilisateur, ...entree }, avant, base.horloge(), nouvelUuid());
      entrees.push(avant);
    }
  }
  return { fiches, entrees };
}

/** Gives the records as stored, in the order given. Practice records get no journal entries. */
export async function ecrireEnsemble(base: Base, ecriture: EcritureLiee, utilisateur: string, pratique = false): Promise<Enregistrement[]> {
  const cibles: Cible[] = ecriture.fiches.map(({ table, valeurs }) => {
    verifierTable(table);
    if (!estObjet(valeurs)) throw new ErreurDonnees("les valeurs de la fiche sont illisibles.");
    return {
      table,
      id: identifiantOuNouveau(valeurs["id"], "identifiant de fiche"),
      opUuid: nouvelUuid(),
      valeurs,
    };
  });
  if (cibles.length === 0) return [];
  const tables = [...new Set(cibles.map((c) => c.table))];
  return enFile(base.fileEcritures, async () => {
    for (let essai = 0; essai < ESSAIS_MAX; essai++) {
      const [existants, precedente] = await base.lire([...tables, TABLE_JOURNAL], (tx) => lireEtat(tx, cibles));
      verifierVersions(cibles, existants);
      const { fiches, entrees } = await preparer(base, cibles, existants, ecriture, utilisateur, pratique, precedente);
      try {
        await base.ecrire([...tables, TABLE_JOURNAL, TABLE_META], async (tx) => {
          const etat = lireEtat(tx, cibles);
          const journal = tx.objectStore(TABLE_JOURNAL);
          const [[actuels, derniere]] = await Promise.all([
            etat,
            ecrireFichesEtMarqueurs(tx, { mises: fiches }),
            ...entrees.map((entree) => journal.add(entree)),
            marquerTablesModifiees(tx),
          ]);
          if (!memeEntree(derniere, precedente) || !egalProfond(actuels, existants)) throw new EtatBouge();
        });
      } catch (erreur) {
        base.derniereEntreeConnue = INCONNU;
        if (erreur instanceof EtatBouge) continue;
        throw erreur;
      }
      base.derniereEntreeConnue = entrees.at(-1) ?? precedente;
      return fiches.map(({ fiche }) => fiche);
    }
    throw new ErreurDonnees("la base locale change sans cesse pendant l'écriture ; réessayez.");
  });
}
