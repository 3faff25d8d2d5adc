// The backup's plaintext: identity, instant, organisation profile, the receipt numbers given, then
// every table of records, the modules' in catalogue order first. On the way back nothing received is trusted as an object of this page: records
// are copied member by member, and only what has the expected shape is restored.

import { TABLES_FICHES } from "../../data";
import { IDENTITE } from "../../identite";
import { estObjet } from "../../data";

export type Tables = ReadonlyMap<string, readonly object[]>;

export interface ChargeSauvegarde {
  application: string;
  exporte_le: string;
  structure: object;
  [table: string]: unknown;
}

export function construireCharge(structure: object, tables: Tables, instant: Date, numerosRecus?: unknown): ChargeSauvegarde {
  const charge: ChargeSauvegarde = { application: IDENTITE.identifiantPaquet, exporte_le: instant.toISOString(), structure };
  if (estObjet(numerosRecus)) charge["numeros_recus"] = numerosRecus;
  for (const table of TABLES_FICHES) charge[table] = tables.get(table) ?? [];
  return charge;
}

export interface TableRecue {
  table: string;
  enregistrements: Record<string, unknown>[];
}

export interface ContenuRecu {
  tables: TableRecue[];
  structure?: Record<string, unknown>;
  /** Read member by member by the store, which keeps only what has the expected shape. */
  numerosRecus?: Record<string, unknown>;
}

/** Own members only, each defined as a plain member: "__proto__" stays data, never a prototype. */
const copier = (source: Record<string, unknown>): Record<string, unknown> => Object.fromEntries(Object.entries(source));

const aUnId = (valeur: unknown): valeur is Record<string, unknown> => estObjet(valeur) && typeof valeur["id"] === "string";

/** What a decrypted payload restores; undefined when it is not an object at all. */
export function lireCharge(charge: unknown): ContenuRecu | undefined {
  if (!estObjet(charge)) return undefined;
  const tables: TableRecue[] = [];
  for (const table of TABLES_FICHES) {
    const membre = Object.hasOwn(charge, table) ? charge[table] : undefined;
    if (Array.isArray(membre)) tables.push({ table, enregistrements: membre.filter(aUnId).map(copier) });
  }
  const membre = (nom: string) => (Object.hasOwn(charge, nom) ? charge[nom] : undefined);
  const structure = membre("structure");
  const numerosRecus = membre("numeros_recus");
  return {
    tables,
    ...(estObjet(structure) ? { structure: copier(structure) } : {}),
    ...(estObjet(numerosRecus) ? { numerosRecus: copier(numerosRecus) } : {}),
  };
}

/** The export instant the payload carries, when it is a readable ISO time. */
export function instantExport(charge: unknown): Date | undefined {
  const brut = estObjet(charge) && Object.hasOwn(charge, "exporte_le") ? charge["exporte_le"] : undefined;
  const instant = typeof brut === "string" ? new Date(brut) : undefined;
  return instant && !Number.isNaN(instant.getTime()) ? instant : undefined;
}
