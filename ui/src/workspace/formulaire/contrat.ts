// What the form and the screen that hosts it exchange. The form validates and interprets; the host
// does the storage: an upsert on the main device, a mutation sent to the main device on a collaborator.

import type { ValeursEnregistrement } from "../../data";

/** The host's answer to a save request. */
export interface ReponseSauvegarde {
  statut: "accepte" | "conflit" | "hors_ligne" | "refuse";
  /** The record as stored (by the main device, or locally). */
  enregistrement?: ValeursEnregistrement;
  /** The host's own message; without it the form shows its default for the status. */
  message?: string;
}

/** How the form ended, handed to `onFermer`. */
export interface ResultatFormulaire {
  /** A record was saved (or queued while offline): the list must be reloaded and the data change reported. */
  enregistre: boolean;
  /** The main device reported a conflict: the conflict dialog takes over. */
  conflit: boolean;
  /** The line to show in the workspace status line; empty after a plain cancel. */
  message: string;
  enregistrement?: ValeursEnregistrement;
}
