// Training results: plain reads and durable single writes of the `formation` table. They are
// no records of the registers: no version, no journal entry, no deletion marker.

import type { Base } from "./base";
import { ErreurDonnees } from "./erreurs";
import { TABLE_FORMATION } from "./schema";

/** What the store needs of a result; the training domain owns its fields. */
export interface ResultatFormationStocke {
  id: string;
  readonly [cle: string]: unknown;
}

export async function lireResultatsFormation(base: Base): Promise<unknown[]> {
  return base.lire([TABLE_FORMATION], (tx) => tx.objectStore(TABLE_FORMATION).getAll() as Promise<unknown[]>);
}

export async function enregistrerResultatFormation<R extends ResultatFormationStocke>(base: Base, resultat: R): Promise<R> {
  if (typeof resultat?.id !== "string" || resultat.id === "") throw new ErreurDonnees("identifiant de résultat de formation invalide.");
  const copie = { ...resultat };
  await base.ecrire([TABLE_FORMATION], (tx) => tx.objectStore(TABLE_FORMATION).put(copie));
  return copie;
}
