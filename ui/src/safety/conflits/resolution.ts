// Settling a conflict on this device: the version kept is stored above both, with its journal
// entry, as long as the local record is still the one the user compared; otherwise the queue
// shows the conflict again with the record as it is now. Who may settle is decided when the
// choice is applied.
import { libelleRole, type Compte, type Droits } from "../../access";
import type { ActionResolution, Resultat, Store } from "../../data";
import { versionDe, type ChoixConflit, type Conflit } from "./conflit";
import { fileConflits, type FileConflits } from "./file";

export interface ContexteResolution {
  store: Resultat<Store>;
  compte: Compte | null;
  droits: Droits;
  /** The queue the dialog shows; the running interface's one by default. */
  file?: FileConflits;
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

export const messageFicheRelue = (conflit: Conflit): string =>
  `La fiche ${conflit.id.slice(0, 10)} a changé sur cet appareil pendant la comparaison : rien n'est écrit, comparez sa nouvelle version avant de choisir.`;

export const messageFicheSupprimee = (conflit: Conflit): string =>
  `La fiche ${conflit.id.slice(0, 10)} a été supprimée sur cet appareil pendant la comparaison : rien n'est écrit et le conflit est retiré.`;

/** Answers the message to show. */
export async function resoudreConflit(contexte: ContexteResolution, conflit: Conflit, choix: ChoixConflit): Promise<Resultat<string>> {
  const { store, compte, droits } = contexte;
  if (!store.ok) return store;
  if (!compte) return { ok: false, message: MESSAGE_SANS_COMPTE_CONFLIT };
  if (!droits.peutEcrire) return { ok: false, message: refusConflit(compte.role) };
  const stocke = await store.valeur.synchronisation.stockerResolution({
    table: conflit.table,
    comparee: conflit.local,
    retenue: choix === "local" ? conflit.local : conflit.distant,
    versionMinimale: versionResolue(conflit),
    action: ACTIONS[choix],
    utilisateur: compte.identifiant,
  });
  if (!stocke.ok) return stocke;
  if (stocke.valeur.ecrite) return { ok: true, valeur: messageResolution(conflit, choix) };
  const file = contexte.file ?? fileConflits;
  const { actuel } = stocke.valeur;
  if (!actuel) {
    file.retirer(conflit);
    return { ok: false, message: messageFicheSupprimee(conflit) };
  }
  file.remplacer(conflit, { ...conflit, local: actuel, localRelu: true });
  return { ok: false, message: messageFicheRelue(conflit) };
}
