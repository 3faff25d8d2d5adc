// A training result changed from the one stored, read and written in one transaction: a screen
// whose copy is stale (another tab, another window of the same learner) never writes over a better
// result it has not seen.

import type { Base } from "./base";
import { ErreurDonnees } from "./erreurs";
import type { ResultatFormationStocke } from "./formation";
import { TABLE_FORMATION } from "./schema";

/** `modifier` gets the stored row of `id` (undefined when none) as stored; it must not wait on anything. */
export async function modifierResultatFormation<R extends ResultatFormationStocke>(base: Base, id: string, modifier: (stocke: unknown) => R): Promise<R> {
  if (typeof id !== "string" || id === "") throw new ErreurDonnees("identifiant de résultat de formation invalide.");
  return base.ecrire([TABLE_FORMATION], async (tx) => {
    const magasin = tx.objectStore(TABLE_FORMATION);
    const nouveau = { ...modifier(await magasin.get(id)) };
    if (nouveau.id !== id) throw new ErreurDonnees("identifiant de résultat de formation invalide.");
    await magasin.put(nouveau);
    return nouveau;
  });
}
