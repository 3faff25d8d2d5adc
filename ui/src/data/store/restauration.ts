// A backup put back: every module table it carries emptied and refilled, the organisation profile
// replaced and the "RESTAURATION_SAUVEGARDE" entry, all in one transaction. A failure on any table
// leaves every table as it was: a device is never left half old, half restored.

import { CLE_STRUCTURE } from "../structure";
import type { Base, TransactionEcriture } from "./base";
import { journaliser, sansEtat } from "./ecriture-journalisee";
import { verifierTable } from "./ecritures";
import { TABLE_PARAMETRES } from "./schema";

export interface TableRestauree {
  table: string;
  /** Records already checked and copied by the caller, each with its text `id`. */
  enregistrements: readonly object[];
}

export interface ContenuRestauration {
  tables: readonly TableRestauree[];
  /** The profile as the backup holds it; absent keeps the current one. */
  structure?: object;
}

export interface BilanRestauration {
  tables: number;
  lignes: number;
}

// A value the engine refuses throws at once; as a rejection it joins the other requests, which the
// abort then fails, instead of leaving them unheard.
const mettre = async (tx: TransactionEcriture, table: string, valeur: unknown) => tx.objectStore(table).put(valeur);

async function remplacerTable(tx: TransactionEcriture, { table, enregistrements }: TableRestauree): Promise<void> {
  const magasin = tx.objectStore(table);
  await Promise.all([magasin.clear(), ...enregistrements.map((enregistrement) => mettre(tx, table, enregistrement))]);
}

export async function restaurerContenu(base: Base, contenu: ContenuRestauration, utilisateur: string): Promise<BilanRestauration> {
  const tables = contenu.tables.map((t) => verifierTable(t.table));
  const bilan: BilanRestauration = {
    tables: contenu.tables.length,
    lignes: contenu.tables.reduce((total, t) => total + t.enregistrements.length, 0),
  };
  const { structure } = contenu;
  const { resultat } = await journaliser(
    base,
    sansEtat([...tables, TABLE_PARAMETRES], {
      resultat: bilan,
      entree: { utilisateur, action: "RESTAURATION_SAUVEGARDE", cible: "base_locale", details: `tables=${bilan.tables};lignes=${bilan.lignes}` },
      ecrire: (tx) =>
        Promise.all([
          ...contenu.tables.map((t) => remplacerTable(tx, t)),
          structure === undefined ? undefined : mettre(tx, TABLE_PARAMETRES, { cle: CLE_STRUCTURE, valeur: structure }),
        ]),
    }),
  );
  return resultat;
}
