// Who may export or restore a backup, decided when the action runs: the card may have been drawn
// for another account before a lock and a new unlock.
import type { Compte, Droits } from "../../../access";
import type { Resultat, Store } from "../../../data";
import { MESSAGE_SANS_COMPTE_PARAMETRES, refusParametres } from "./structure";

export interface ContexteSauvegarde {
  store: Resultat<Store>;
  compte: Compte | null;
  droits: Droits;
  collaborateur: boolean;
}

export const MESSAGE_SAUVEGARDE_APPAREIL_MAITRE = "Les sauvegardes chiffrées se font uniquement sur l'appareil maître.";

/** The store and the acting identifier, or why this account may not run a backup now. */
export function autoriserSauvegarde(contexte: ContexteSauvegarde): Resultat<{ store: Store; utilisateur: string }> {
  const { store, compte, droits, collaborateur } = contexte;
  if (collaborateur) return { ok: false, message: MESSAGE_SAUVEGARDE_APPAREIL_MAITRE };
  if (!store.ok) return store;
  if (!compte) return { ok: false, message: MESSAGE_SANS_COMPTE_PARAMETRES };
  if (!droits.peutGererParametres) return { ok: false, message: refusParametres(compte.role) };
  return { ok: true, valeur: { store: store.valeur, utilisateur: compte.identifiant } };
}
