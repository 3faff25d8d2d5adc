// The records the summary report counts: every module table, read from the store at the moment asked.
import { CATALOGUE, type Resultat, type Store, type ValeursEnregistrement } from "../../../data";
import type { TablesSynthese } from "../../../documents";

export async function lireTablesSynthese(store: Resultat<Store>): Promise<Resultat<TablesSynthese>> {
  if (!store.ok) return store;
  const tables: Record<string, readonly ValeursEnregistrement[]> = {};
  for (const module of CATALOGUE) {
    const lu = await store.valeur.lireTable(module.table);
    if (!lu.ok) return lu;
    tables[module.table] = lu.valeur;
  }
  return { ok: true, valeur: tables };
}
