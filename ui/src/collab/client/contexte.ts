// What the client's operations share: the session, the account's queue, the calls to the main
// device and the conflict list of the dialog.
import { estObjet, type Enregistrement } from "../../data";
import type { Conflit, FileConflits } from "../../safety/conflits";
import type { AppelsServeur } from "./appels";
import type { FileDuCompte } from "./fileDuCompte";
import type { Session } from "./session";

export interface ContexteClient {
  session: Session;
  files: FileDuCompte;
  appels: AppelsServeur;
  conflits: FileConflits;
  maintenant: () => number;
}

/** A 409 on an upsert: the dialog offers the local version against the main device's `current`. */
export function ajouterConflit(conflits: FileConflits, local: Enregistrement, table: string, current: unknown): void {
  if (!estObjet(current) || typeof current.id !== "string") return;
  conflits.ajouter([{ id: local.id, table, local, distant: current as Conflit["distant"], source: "wifi" }]);
}
