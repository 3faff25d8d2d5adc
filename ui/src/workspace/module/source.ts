// Where a module screen reads and writes its records. The main device reads the local store;
// a collaborator's browser will read the shared snapshot and send mutations through another
// implementation of the same interface.

import type { Enregistrement, Resultat, ValeursEnregistrement } from "../../data";
import type { ReponseSauvegarde } from "../formulaire";

export type ResultatSuppression = { ok: boolean; message?: string };

export interface SourceDonnees {
  /** The module's records for the current mode, in any order. */
  charger(): Promise<Resultat<Enregistrement[]>>;
  sauvegarder(valeurs: ValeursEnregistrement, versionBase: number): Promise<ReponseSauvegarde>;
  /** New records (new ids), written without validation; gives how many were written, a refused one being skipped. */
  creerPlusieurs(lignes: readonly ValeursEnregistrement[]): Promise<number>;
  supprimer(ids: readonly string[]): Promise<ResultatSuppression>;
}
