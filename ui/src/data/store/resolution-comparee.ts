// Settling a conflict on the record the user compared: the version kept is written only while the
// stored record is still that one, checked in the writing transaction. A record changed meanwhile
// (a form, a Wi-Fi pull, another tab) is handed back instead, never overwritten by a stale copy.

import { nouvelUuid } from "../uuid";
import type { Base } from "./base";
import { journaliser } from "./ecriture-journalisee";
import { verifierTable } from "./ecritures";
import { egalProfond } from "./egalite";
import { estObjet, versionStockee, type Enregistrement } from "./enregistrement";
import { ErreurDonnees } from "./erreurs";
import { ecrireFichesEtMarqueurs } from "./fiches-et-marqueurs";
import type { ActionResolution, FicheRecue } from "./synchronisation";

export type IssueResolution =
  | { ecrite: true; enregistrement: Enregistrement }
  /** Nothing written: the record as stored now, or undefined when it was deleted. */
  | { ecrite: false; actuel: Enregistrement | undefined };

export interface ResolutionComparee {
  table: string;
  /** The stored record as the user saw it when choosing. */
  comparee: FicheRecue;
  retenue: FicheRecue;
  /** The version written is at least this one, and above the stored one. */
  versionMinimale: number;
  action: ActionResolution;
  utilisateur: string;
}

export async function stockerResolutionComparee(base: Base, resolution: ResolutionComparee): Promise<IssueResolution> {
  const { table, comparee, retenue, versionMinimale, action, utilisateur } = resolution;
  verifierTable(table);
  if (!estObjet(retenue) || typeof retenue.id !== "string" || retenue.id === "" || comparee.id !== retenue.id) {
    throw new ErreurDonnees("la fiche à conserver est illisible.");
  }
  const { id } = retenue;
  const opUuid = nouvelUuid();
  const { resultat } = await journaliser<Enregistrement | undefined, IssueResolution>(base, {
    tables: [table],
    etatPresume: comparee as Enregistrement,
    lireEtat: (tx) => tx.objectStore(table).get(id) as Promise<Enregistrement | undefined>,
    memeEtat: egalProfond,
    planifier: (actuel, instant) => {
      if (!actuel || !egalProfond(actuel, comparee)) return { resultat: { ecrite: false, actuel }, sansEcriture: true };
      const version = Math.max(versionMinimale, versionStockee(actuel.version_enregistrement) + 1);
      const enregistrement = { ...retenue, version_enregistrement: version, op_uuid: opUuid, modifie_le: instant } as Enregistrement;
      return {
        resultat: { ecrite: true, enregistrement },
        entree: { utilisateur, action, cible: `${table}:${id}`, details: `version=${version}` },
        ecrire: (tx) => ecrireFichesEtMarqueurs(tx, { mises: [{ table, fiche: enregistrement }] }),
      };
    },
  });
  return resultat;
}
