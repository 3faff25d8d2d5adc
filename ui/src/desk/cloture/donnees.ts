// Where closings are read and written: the local store on the main device; on a collaborator's
// browser the shared tables, a closing going out as a change like any record.

import type { Droits } from "../../access";
import { TABLE_CLOTURES, nouvelUuid, versionSuivante, type Resultat, type Store, type ValeursEnregistrement } from "../../data";
import type { SourceCollaborateur } from "../../workspace/contrat";
import { entreeJournalCloture, type Cloture } from "./cloture";

export interface DonneesCloture {
  lireClotures(): Promise<Resultat<ValeursEnregistrement[]>>;
  /** The closing stored, with its journal entry on the main device. */
  enregistrer(cloture: Cloture, versionBase: number | null): Promise<Resultat<void>>;
}

/** Closing a day is for those who answer for the till: the owner and the managers, who may also delete. */
export function peutCloturerCaisse(droits: Pick<Droits, "peutEcrire" | "peutSupprimer">): boolean {
  return droits.peutEcrire && droits.peutSupprimer;
}

export function donneesCloturesLocales(ouvrir: () => Promise<Resultat<Store>>, utilisateur: string): DonneesCloture {
  return {
    async lireClotures() {
      const store = await ouvrir();
      return store.ok ? store.valeur.lireTable(TABLE_CLOTURES) : store;
    },
    async enregistrer(cloture, versionBase) {
      const store = await ouvrir();
      if (!store.ok) return store;
      // The closing and its "CLOTURE_CAISSE" entry, both written or neither; a day closed again
      // carries the version this screen read, so a closing written meanwhile is not replaced unseen.
      const valeurs = versionBase === null ? { ...cloture } : { ...cloture, version_enregistrement: versionBase };
      const entree = entreeJournalCloture(TABLE_CLOTURES, valeurs);
      const ecrit = await store.valeur.ecrireEnsemble({ fiches: [{ table: TABLE_CLOTURES, valeurs }], entrees: entree ? [entree] : [] }, utilisateur);
      return ecrit.ok ? { ok: true, valeur: undefined } : ecrit;
    },
  };
}

/** On a phone the main device journals the closing as the record it receives (the closing's totals travel in it). */
export function donneesCloturesCollaborateur(source: SourceCollaborateur, maintenant: () => Date = () => new Date()): DonneesCloture {
  return {
    lireClotures: async () => ({ ok: true, valeur: [...(source.tables()[TABLE_CLOTURES] ?? [])] }),
    async enregistrer(cloture, versionBase) {
      const horodatage = maintenant().toISOString();
      const record = {
        ...cloture,
        op_uuid: nouvelUuid(),
        version_enregistrement: versionSuivante(versionBase),
        cree_le: horodatage,
        modifie_le: horodatage,
        est_exemple: false,
        est_formation: false,
      };
      const reponse = await source.soumettre({
        type: "upsert",
        table: TABLE_CLOTURES,
        record,
        ...(versionBase === null ? {} : { base_version: versionBase }),
      });
      return reponse.ok ? { ok: true, valeur: undefined } : { ok: false, message: reponse.message };
    },
  };
}
