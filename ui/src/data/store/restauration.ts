// A backup put back: every table of records it carries emptied and refilled, the organisation profile
// replaced, its receipt numbers added to this device's and the "RESTAURATION_SAUVEGARDE" entry, all
// in one transaction. A failure on any table
// leaves every table as it was: a device is never left half old, half restored.

import { TABLES_MODULES } from "../catalogue/catalogue";
import { CLE_STRUCTURE } from "../structure";
import type { Base, TransactionEcriture } from "./base";
import { journaliser, sansEtat } from "./ecriture-journalisee";
import { verifierTable } from "./ecritures";
import { unParId } from "./doublons";
import { ecrireFichesEtMarqueurs } from "./fiches-et-marqueurs";
import { reprendreNumeros } from "./numerosRecus";
import { TABLE_PARAMETRES } from "./schema";

export interface TableRestauree {
  table: string;
  /** Records already checked and copied by the caller; of copies of one id the newest is kept. */
  enregistrements: readonly object[];
}

export interface ContenuRestauration {
  tables: readonly TableRestauree[];
  /** The profile as the backup holds it; absent keeps the current one. */
  structure?: object;
  /** The receipt numbers the backup's device had given; absent in backups made before receipts. */
  numerosRecus?: object;
}

export interface BilanRestauration {
  /** Module tables restored: the annex tables travel with them and are not named to the user. */
  tables: number;
  lignes: number;
}

// A value the engine refuses throws at once; as a rejection it joins the other requests, which the
// abort then fails, instead of leaving them unheard.
const mettre = async (tx: TransactionEcriture, table: string, valeur: unknown) => tx.objectStore(table).put(valeur);

/**
 * The tables are emptied before any record goes back, and the records go through the store's one
 * record write: a restored record loses the deletion marker it may have gained since the backup.
 */
function remplacerTables(tx: TransactionEcriture, tables: readonly { table: string; fiches: readonly { id: string }[] }[]) {
  const vidages = tables.map(({ table }) => tx.objectStore(table).clear());
  const mises = tables.flatMap(({ table, fiches }) => fiches.map((fiche) => ({ table, fiche })));
  return Promise.all([...vidages, ecrireFichesEtMarqueurs(tx, { mises })]);
}

export async function restaurerContenu(base: Base, contenu: ContenuRestauration, utilisateur: string): Promise<BilanRestauration> {
  // Each id is stored once, so it is counted once; a record without an id has no place to go.
  const retenues = contenu.tables.map((t) => ({ table: verifierTable(t.table), fiches: unParId(t.enregistrements) }));
  const tables = retenues.map((t) => t.table);
  const bilan: BilanRestauration = {
    tables: tables.filter((table) => TABLES_MODULES.includes(table)).length,
    lignes: retenues.reduce((total, t) => total + t.fiches.length, 0),
  };
  const { structure, numerosRecus } = contenu;
  const { resultat } = await journaliser(
    base,
    sansEtat([...tables, TABLE_PARAMETRES], {
      resultat: bilan,
      entree: { utilisateur, action: "RESTAURATION_SAUVEGARDE", cible: "base_locale", details: `tables=${bilan.tables};lignes=${bilan.lignes}` },
      ecrire: (tx) =>
        Promise.all([
          remplacerTables(tx, retenues),
          structure === undefined ? undefined : mettre(tx, TABLE_PARAMETRES, { cle: CLE_STRUCTURE, valeur: structure }),
          numerosRecus === undefined ? undefined : reprendreNumeros(tx, numerosRecus),
        ]),
    }),
  );
  return resultat;
}
