// The local database: five shared tables and one table per module, each keyed by a
// property of the stored object.

import { CATALOGUE } from "../catalogue/catalogue";
import type { DefinitionModule } from "../catalogue/types";
import { IDENTITE } from "../../identite";

export const VERSION_SCHEMA = 1;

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

function tableModule(module: DefinitionModule): DefinitionTable {
  const index = ["cree_le", "est_exemple", "est_formation", ...module.colonnes.slice(0, 4)];
  return { nom: module.table, cle: "id", index: [...new Set(index)] };
}

/** Every table of schema version 1, shared tables first. */
export const TABLES: readonly DefinitionTable[] = [...TABLES_PARTAGEES, ...CATALOGUE.map(tableModule)];

/** Creates what is missing between the version found on disk and the current one. */
export function mettreAJourSchema(base: IDBDatabase, ancienneVersion: number): void {
  if (ancienneVersion < 1) {
    for (const table of TABLES) {
      const magasin = base.createObjectStore(table.nom, { keyPath: table.cle });
      for (const index of table.index) magasin.createIndex(index, index);
    }
  }
}
