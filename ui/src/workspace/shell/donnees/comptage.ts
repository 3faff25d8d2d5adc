// Record counts per module, practice records left out (samples included).
import { CATALOGUE, type Resultat, type Store } from "../../../data";

export type Comptes = Readonly<Record<string, number>>;

export async function compterModules(store: Store): Promise<Resultat<Comptes>> {
  const lectures = await Promise.all(CATALOGUE.map((m) => store.lireTable(m.table)));
  const comptes: Record<string, number> = {};
  for (const [i, module] of CATALOGUE.entries()) {
    const lecture = lectures[i];
    if (!lecture?.ok) return { ok: false, message: lecture?.message ?? "Lecture impossible" };
    comptes[module.id] = lecture.valeur.reduce((n, e) => (e.est_formation === true ? n : n + 1), 0);
  }
  return { ok: true, valeur: comptes };
}

export function totalComptes(comptes: Comptes): number {
  return Object.values(comptes).reduce((a, b) => a + b, 0);
}

/** The same counts over tables already in memory (a collaborator's copy of the main device's). */
export function compterTables(tables: Readonly<Record<string, readonly { est_formation?: unknown }[]>>): Comptes {
  const comptes: Record<string, number> = {};
  for (const module of CATALOGUE) {
    comptes[module.id] = (tables[module.table] ?? []).reduce((n, e) => (e.est_formation === true ? n : n + 1), 0);
  }
  return comptes;
}
