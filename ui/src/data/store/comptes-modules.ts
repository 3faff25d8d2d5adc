// Record counts of the module tables without reading the records. Booleans are no IndexedDB
// keys, so the `est_formation` index holds nothing and practice records cannot be counted
// apart through it. Instead every write to a module table stamps `meta` in its own
// transaction, and the counts taken by a full read are kept beside the stamp they saw: while
// the stamp is unchanged they are exact, and reading them costs one request.

import { TABLES_FICHES, TABLES_MODULES } from "../catalogue/catalogue";
import { nouvelUuid } from "../uuid";
import type { Base, TransactionEcriture } from "./base";
import type { Enregistrement } from "./enregistrement";
import { TABLE_META } from "./schema";

export const CLE_ETAT_TABLES = "etat_tables_modules";
export const CLE_COMPTES_TABLES = "comptes_tables_modules";

/** Records per module table, practice records left out. */
export type ComptesTables = Readonly<Record<string, number>>;

export interface LectureComptes {
  comptes: ComptesTables;
  /** Taken from the counts kept at the last full read, the module tables unchanged since. */
  retenus: boolean;
}

/**
 * Marks, in the writing transaction, that a table of records changed: the kept counts no longer
 * hold, and other pages drop what they keep in memory.
 */
export function marquerTablesModifiees(tx: TransactionEcriture): Promise<unknown> {
  return tx.objectStore(TABLE_META).put({ cle: CLE_ETAT_TABLES, valeur: nouvelUuid() });
}

export function toucheUneTableFiches(tables: readonly string[]): boolean {
  return tables.some((table) => TABLES_FICHES.includes(table));
}

interface ComptesGardes {
  etat: unknown;
  comptes: ComptesTables;
}

function gardes(valeur: unknown): ComptesGardes | undefined {
  if (typeof valeur !== "object" || valeur === null) return undefined;
  const { etat, comptes } = valeur as Partial<ComptesGardes>;
  if (typeof comptes !== "object" || comptes === null) return undefined;
  return TABLES_MODULES.every((t) => typeof comptes[t] === "number") ? { etat, comptes } : undefined;
}

/** Counts known to be exact at the stamp `etat`, kept for the next `compterTables`. */
export async function garderComptes(base: Base, etat: unknown, comptes: ComptesTables): Promise<void> {
  // Kept outside the store's writes: a cache that changes no record, so it neither counts as a
  // change for readers nor needs to survive a power cut.
  await base.idb.put(TABLE_META, { cle: CLE_COMPTES_TABLES, valeur: { etat, comptes } });
}

/** Records per table, practice ones left out. */
export function compterHorsFormation(tables: Readonly<Record<string, Iterable<{ est_formation?: unknown }>>>): ComptesTables {
  const comptes: Record<string, number> = {};
  for (const table of TABLES_MODULES) {
    let n = 0;
    for (const e of tables[table] ?? []) if (e.est_formation !== true) n += 1;
    comptes[table] = n;
  }
  return comptes;
}

/** A kept count that a full read found wrong although no module table had changed. */
export interface EcartComptes {
  table: string;
  retenu: number;
  lu: number;
}

/**
 * Every module table read in one transaction, with the stamp and the kept counts as they were
 * then; the counts read are kept for next time. Gives them and, when the kept counts claimed to
 * be current, where they were wrong.
 */
export async function recompter(base: Base): Promise<{ comptes: ComptesTables; ecarts: EcartComptes[] }> {
  const { etat, garde, comptes } = await base.lire([...TABLES_MODULES, TABLE_META], async (tx) => {
    const meta = tx.objectStore(TABLE_META);
    const [marque, garde, ...tables] = await Promise.all([
      meta.get(CLE_ETAT_TABLES) as Promise<{ valeur?: unknown } | undefined>,
      meta.get(CLE_COMPTES_TABLES) as Promise<{ valeur?: unknown } | undefined>,
      ...TABLES_MODULES.map((t) => tx.objectStore(t).getAll() as Promise<Enregistrement[]>),
    ]);
    const parTable = Object.fromEntries(TABLES_MODULES.map((table, i) => [table, tables[i] ?? []]));
    return { etat: marque?.valeur, garde: gardes(garde?.valeur), comptes: compterHorsFormation(parTable) };
  });
  await garderComptes(base, etat, comptes);
  const ecarts =
    garde && garde.etat === etat
      ? TABLES_MODULES.filter((t) => garde.comptes[t] !== comptes[t]).map((t) => ({ table: t, retenu: garde.comptes[t] as number, lu: comptes[t] as number }))
      : [];
  return { comptes, ecarts };
}

/** The kept counts when the module tables did not change since they were taken, else a full read. */
export async function compterTables(base: Base): Promise<LectureComptes> {
  const [marque, garde] = await base.lire([TABLE_META], (tx) =>
    Promise.all([tx.objectStore(TABLE_META).get(CLE_ETAT_TABLES), tx.objectStore(TABLE_META).get(CLE_COMPTES_TABLES)]),
  );
  const comptesGardes = gardes((garde as { valeur?: unknown } | undefined)?.valeur);
  if (comptesGardes && comptesGardes.etat === (marque as { valeur?: unknown } | undefined)?.valeur) {
    return { comptes: comptesGardes.comptes, retenus: true };
  }
  return { comptes: (await recompter(base)).comptes, retenus: false };
}
