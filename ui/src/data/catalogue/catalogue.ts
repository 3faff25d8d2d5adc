import { MODULE_ABONNEMENTS } from "./modules/abonnements";
import { MODULE_CAISSE } from "./modules/caisse";
import { MODULE_COURS } from "./modules/cours";
import { MODULE_MACHINES } from "./modules/machines";
import { MODULE_PROGRAMMES } from "./modules/programmes";
import type { DefinitionModule } from "./types";
import { TABLES_ANNEXES } from "./annexes";

/** The five modules; this order is their order everywhere (menus, counts, backups, help). */
export const CATALOGUE: readonly DefinitionModule[] = [
  MODULE_ABONNEMENTS,
  MODULE_COURS,
  MODULE_PROGRAMMES,
  MODULE_MACHINES,
  MODULE_CAISSE,
];

/** Record-store tables of the modules, in catalogue order. */
export const TABLES_MODULES: readonly string[] = CATALOGUE.map((m) => m.table);

/** Every table of records: the modules' first, then the annex tables. */
export const TABLES_FICHES: readonly string[] = [...TABLES_MODULES, ...TABLES_ANNEXES];

export function moduleParId(id: string): DefinitionModule | undefined {
  return CATALOGUE.find((m) => m.id === id);
}

export function moduleParTable(table: string): DefinitionModule | undefined {
  return CATALOGUE.find((m) => m.table === table);
}

export function estTableFiches(table: unknown): table is string {
  return typeof table === "string" && TABLES_FICHES.includes(table);
}
