import { MODULE_ABONNEMENTS } from "./modules/abonnements";
import { MODULE_CAISSE } from "./modules/caisse";
import { MODULE_COURS } from "./modules/cours";
import { MODULE_MACHINES } from "./modules/machines";
import { MODULE_PROGRAMMES } from "./modules/programmes";
import type { DefinitionModule } from "./types";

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

export function moduleParId(id: string): DefinitionModule | undefined {
  return CATALOGUE.find((m) => m.id === id);
}

export function moduleParTable(table: string): DefinitionModule | undefined {
  return CATALOGUE.find((m) => m.table === table);
}

export function estTableModule(table: unknown): table is string {
  return typeof table === "string" && TABLES_MODULES.includes(table);
}
