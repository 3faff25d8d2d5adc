// How the client reads the Wi-Fi server's answers: status codes turned into the flags and French
// messages its callers act on. Pure, so every status is tested without a server.
import type { ReponseServeur } from "../../access/rejoindre/contrat";

export const MESSAGE_RESEAU_SNAPSHOT = "Réseau Wi-Fi temporairement inaccessible.";
export const MESSAGE_RESEAU_MUTATION = "Hors ligne : opération mise en attente de synchronisation.";

/** The body of an answer as an object; anything else reads as an empty one. */
export function objet(corps: unknown): ReponseServeur {
  return typeof corps === "object" && corps !== null && !Array.isArray(corps) ? (corps as ReponseServeur) : {};
}

function erreurServeur(corps: ReponseServeur, defaut: string): string {
  return typeof corps.erreur === "string" && corps.erreur.trim() !== "" ? corps.erreur : defaut;
}

/** `corps` null: the request never got an answer. */
export function lireReponseSnapshot(statut: number, corps: unknown | null): ReponseServeur {
  if (corps === null) return { ok: false, erreur: MESSAGE_RESEAU_SNAPSHOT };
  const lu = objet(corps);
  if (statut === 401 || statut === 403) {
    return { ok: false, revoque: true, erreur: erreurServeur(lu, "Session expirée ou révoquée par le Propriétaire.") };
  }
  return lu;
}

export function lireReponseMutation(statut: number, corps: unknown | null): ReponseServeur {
  if (corps === null) return { ok: false, horsLigne: true, erreur: MESSAGE_RESEAU_MUTATION };
  const lu = objet(corps);
  switch (statut) {
    case 401:
      return { ok: false, revoque: true, erreur: erreurServeur(lu, "Session révoquée ou expirée.") };
    case 403:
      return { ok: false, erreur: erreurServeur(lu, "Action refusée pour votre rôle.") };
    case 409:
      return { ok: false, conflit: true, current: lu.current, revision: lu.revision, erreur: erreurServeur(lu, "Conflit de version.") };
    default:
      return lu;
  }
}
