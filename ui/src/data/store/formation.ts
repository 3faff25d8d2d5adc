// Training results: the reading of the `formation` table, whose rows are no records of the
// registers: no version, no journal entry, no deletion marker.

import type { Base } from "./base";
import { TABLE_FORMATION } from "./schema";

/** What the store needs of a result; the training domain owns its fields. */
export interface ResultatFormationStocke {
  id: string;
  readonly [cle: string]: unknown;
}

export async function lireResultatsFormation(base: Base): Promise<unknown[]> {
  return base.lire([TABLE_FORMATION], (tx) => tx.objectStore(TABLE_FORMATION).getAll() as Promise<unknown[]>);
}
