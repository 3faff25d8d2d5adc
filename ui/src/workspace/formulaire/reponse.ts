// What the form makes of the host's answer to a save.

import type { ReponseSauvegarde, ResultatFormulaire } from "./contrat";

export const MESSAGE_NON_APPLIQUE = "Enregistrement non appliqué.";

function messagePropre(reponse: ReponseSauvegarde): string | null {
  return typeof reponse.message === "string" && reponse.message.trim() !== "" ? reponse.message : null;
}

/** The outcome of a save: saved or not, a conflict or not, and the message to show. */
export function interpreterReponse(reponse: ReponseSauvegarde, edition: boolean): ResultatFormulaire {
  const propre = messagePropre(reponse);
  switch (reponse.statut) {
    case "conflit":
      return {
        enregistre: false,
        conflit: true,
        message: propre ?? "Conflit détecté : choisissez la version dans la fenêtre de résolution.",
      };
    case "hors_ligne":
      return {
        enregistre: true,
        conflit: false,
        message: propre ?? "Hors ligne : fiche enregistrée en brouillon et mise en attente de synchronisation.",
        ...(reponse.enregistrement ? { enregistrement: reponse.enregistrement } : {}),
      };
    case "accepte":
      return {
        enregistre: true,
        conflit: false,
        message: propre ?? (edition ? "Modifications enregistrées." : "Enregistrement créé avec succès."),
        ...(reponse.enregistrement ? { enregistrement: reponse.enregistrement } : {}),
      };
    default:
      return { enregistre: false, conflit: false, message: propre ?? "Enregistrement refusé par l'appareil maître." };
  }
}

/** A save that failed before any answer (the host's call threw). */
export function echecSauvegarde(): ResultatFormulaire {
  return { enregistre: false, conflit: false, message: MESSAGE_NON_APPLIQUE };
}
