// Loading and clearing the sample records from the dashboard or the settings screen. Who may do it
// is decided when the operation runs: the button may have been drawn for another account.
import { libelleRole, type Compte, type Droits } from "../../../access";
import type { Resultat, Store } from "../../../data";

export type OperationExemples = "charger" | "effacer";

export interface ContexteExemples {
  store: Resultat<Store>;
  compte: Compte | null;
  droits: Droits;
}

export const MESSAGE_SANS_COMPTE = "Aucun compte n'est déverrouillé : saisissez votre code PIN avant de gérer les exemples.";

export const refusRole = (role: string): string => `Le rôle ${libelleRole(role)} ne permet pas de créer ni d'effacer des fiches.`;

/** `exiges`: the rights the calling screen needs on top of writing. */
export async function lancerExemples(
  contexte: ContexteExemples,
  operation: OperationExemples,
  exiges: readonly (keyof Droits)[] = [],
): Promise<Resultat<number>> {
  const { store, compte, droits } = contexte;
  if (!store.ok) return store;
  if (!compte) return { ok: false, message: MESSAGE_SANS_COMPTE };
  if (!droits.peutEcrire || exiges.some((droit) => !droits[droit])) return { ok: false, message: refusRole(compte.role) };
  return operation === "charger" ? store.valeur.loadSamples(compte.identifiant) : store.valeur.clearSamples(compte.identifiant);
}

export function messageExemples(operation: OperationExemples, nombre: number): string {
  return operation === "charger" ? `${nombre} exemples créés.` : `${nombre} exemples supprimés (vos fiches réelles sont préservées).`;
}
