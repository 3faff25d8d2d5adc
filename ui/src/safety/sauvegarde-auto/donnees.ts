// The automatic backup's plaintext is the manual backup's payload: the same reading of the store,
// so a restore treats both alike.

import { CATALOGUE, CLE_NUMEROS_RECUS, type Resultat, type Store } from "../../data";
import { construireCharge, type ChargeSauvegarde } from "../sauvegarde/charge";

export async function lireChargeStore(store: Store, instant: Date): Promise<Resultat<ChargeSauvegarde>> {
  const [structure, numeros, lus] = await Promise.all([
    store.lireProfilStructure(),
    store.lireMeta(CLE_NUMEROS_RECUS),
    Promise.all(CATALOGUE.map((m) => store.lireTable(m.table))),
  ]);
  if (!structure.ok) return structure;
  if (!numeros.ok) return numeros;
  const tables = new Map<string, readonly object[]>();
  for (const [rang, lu] of lus.entries()) {
    if (!lu.ok) return lu;
    tables.set((CATALOGUE[rang] as (typeof CATALOGUE)[number]).table, lu.valeur);
  }
  return { ok: true, valeur: construireCharge(structure.valeur, tables, instant, numeros.valeur) };
}
