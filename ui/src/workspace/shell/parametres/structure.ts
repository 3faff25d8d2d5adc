// Saving the organisation profile from the settings tabs. Who may do it is decided when the save
// runs: the tab may have been drawn for another account before a lock and a new unlock.
import { libelleRole, type Compte, type Droits } from "../../../access";
import type { ProfilStructure, Resultat, Store } from "../../../data";

export interface ContexteStructure {
  store: Resultat<Store>;
  compte: Compte | null;
  droits: Droits;
}

export const MESSAGE_IDENTITE_ENREGISTREE = "Identité et préférences documentaires enregistrées.";
export const MESSAGE_VISUEL_IMPORTE = "Visuel importé et activé pour vos documents A4.";
export const MESSAGE_VISUEL_RETIRE = "Visuel retiré : vos documents A4 ne le portent plus.";
export const MESSAGE_RETOUR_MANUSCRIT =
  "Retour au manuscrit activé : vos documents laissent un espace libre pour signature manuelle.";
export const MESSAGE_SANS_COMPTE_PARAMETRES = "Aucun compte n'est déverrouillé : saisissez votre code PIN avant de modifier les paramètres.";

export const refusParametres = (role: string): string => `Le rôle ${libelleRole(role)} ne permet pas de modifier les paramètres.`;

/** Stores the profile with its journal entry; answers the profile as stored. */
export async function enregistrerStructure(contexte: ContexteStructure, profil: ProfilStructure): Promise<Resultat<ProfilStructure>> {
  const { store, compte, droits } = contexte;
  if (!store.ok) return store;
  if (!compte) return { ok: false, message: MESSAGE_SANS_COMPTE_PARAMETRES };
  if (!droits.peutGererParametres) return { ok: false, message: refusParametres(compte.role) };
  return store.valeur.enregistrerStructure(profil, compte.identifiant);
}
