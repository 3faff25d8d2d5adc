// The local database: five shared tables, one table per module and the annex tables of
// records, each keyed by a property of the stored object.

import { TABLES_ANNEXES } from "../catalogue/annexes";
import { CATALOGUE } from "../catalogue/catalogue";
import type { DefinitionModule } from "../catalogue/types";
import { IDENTITE } from "../../identite";

export const VERSION_SCHEMA = 2;

/** "keldra_" and the package identifier with every character outside A-Z, a-z, 0-9 replaced by "_". */
export const NOM_BASE = `keldra_${IDENTITE.identifiantPaquet.replace(/[^A-Za-z0-9]/g, "_")}`;

export const TABLE_COMPTES = "comptes";
export const TABLE_PARAMETRES = "parametres";
export const TABLE_JOURNAL = "journal";
export const TABLE_META = "meta";
export const TABLE_FORMATION = "formation";

interface DefinitionTable {
  nom: string;
  cle: string;
  index: readonly string[];
}

const TABLES_PARTAGEES: readonly DefinitionTable[] = [
  { nom: TABLE_COMPTES, cle: "id", index: ["identifiant", "role", "actif"] },
  { nom: TABLE_PARAMETRES, cle: "cle", index: [] },
  { nom: TABLE_JOURNAL, cle: "id", index: ["horodatage", "action", "cible"] },
  { nom: TABLE_META, cle: "cle", index: [] },
  { nom: TABLE_FORMATION, cle: "id", index: ["apprenant_id", "module_id", "etat"] },
];

const INDEX_FICHES = ["cree_le", "est_exemple", "est_formation"];

function tableModule(module: DefinitionModule): DefinitionTable {
  return { nom: module.table, cle: "id", index: [...new Set([...INDEX_FICHES, ...module.colonnes.slice(0, 4)])] };
}

const tableAnnexe = (nom: string): DefinitionTable => ({ nom, cle: "id", index: INDEX_FICHES });

/** Every table of version 1, shared tables first. */
const TABLES_V1: readonly DefinitionTable[] = [...TABLES_PARTAGEES, ...CATALOGUE.map(tableModule)];

/** Every table of the current version. */
export const TABLES: readonly DefinitionTable[] = [...TABLES_V1, ...TABLES_ANNEXES.map(tableAnnexe)];

function creer(base: IDBDatabase, table: DefinitionTable): void {
  const magasin = base.createObjectStore(table.nom, { keyPath: table.cle });
  for (const index of table.index) magasin.createIndex(index, index);
}

/**
 * Creates what is missing between the version found on disk and the current one. Each step
 * only adds tables: a database made by an earlier version keeps every table and record.
 */
export function mettreAJourSchema(base: IDBDatabase, ancienneVersion: number): void {
  if (ancienneVersion < 1) for (const table of TABLES_V1) creer(base, table);
  if (ancienneVersion < 2) for (const table of TABLES_ANNEXES.map(tableAnnexe)) creer(base, table);
}
