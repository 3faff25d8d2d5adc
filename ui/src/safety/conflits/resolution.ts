// Settling a conflict on this device: the version kept is stored above both, with its journal
// entry. Who may do it is decided when the choice is applied.
import { libelleRole, type Compte, type Droits } from "../../access";
import type { ActionResolution, Resultat, Store } from "../../data";
import { versionDe, type ChoixConflit, type Conflit } from "./conflit";

export interface ContexteResolution {
  store: Resultat<Store>;
  compte: Compte | null;
  droits: Droits;
}

export const MESSAGE_SANS_COMPTE_CONFLIT = "Aucun compte n'est déverrouillé : saisissez votre code PIN avant de résoudre un conflit.";

export const refusConflit = (role: string): string => `Le rôle ${libelleRole(role)} ne permet pas de modifier des fiches.`;

export function versionResolue(conflit: Conflit): number {
  return Math.max(versionDe(conflit.local), versionDe(conflit.distant)) + 1;
}

const ACTIONS: Readonly<Record<ChoixConflit, ActionResolution>> = {
  local: "CONFLIT_RESOLU_LOCAL",
  distant: "CONFLIT_RESOLU_DISTANT",
};

export function messageResolution(conflit: Conflit, choix: ChoixConflit): string {
  const issue = choix === "local" ? "version locale conservée" : "version distante appliquée";
  return `Conflit résolu sur ${conflit.id.slice(0, 10)} (${issue}).`;
}

/** Answers the message to show. */
export async function resoudreConflit(contexte: ContexteResolution, conflit: Conflit, choix: ChoixConflit): Promise<Resultat<string>> {
  const { store, compte, droits } = contexte;
  if (!store.ok) return store;
  if (!compte) return { ok: false, message: MESSAGE_SANS_COMPTE_CONFLIT };
  if (!droits.peutEcrire) return { ok: false, message: refusConflit(compte.role) };
  const retenue = choix === "local" ? conflit.local : conflit.distant;
  const stocke = await store.valeur.synchronisation.stockerResolution(conflit.table, retenue, versionResolue(conflit), ACTIONS[choix], compte.identifiant);
  return stocke.ok ? { ok: true, valeur: messageResolution(conflit, choix) } : stocke;
}
