// Reads the records that journal entries name, once per target, for the "Cible" column.
import type { EntreeJournal, Store } from "../../../data";
import { ficheCiblee, type FichesCiblees } from "./cibles";

export async function lireFichesCiblees(store: Store, entrees: readonly EntreeJournal[]): Promise<FichesCiblees> {
  const cibles = [...new Set(entrees.map((e) => e.cible))];
  const lues = await Promise.all(
    cibles.map(async (cible) => {
      const ciblee = ficheCiblee(cible);
      if (!ciblee) return undefined;
      const lu = await store.lireEnregistrement(ciblee.table, ciblee.id);
      return lu.ok ? ([cible, lu.valeur ?? null] as const) : undefined;
    }),
  );
  return new Map(lues.filter((l) => l !== undefined));
}
