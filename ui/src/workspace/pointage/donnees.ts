// Where the door's screen reads subscriptions and visits and writes each visit: the local store
// on the main device (practice records apart), the shared copy and a mutation on a phone.

import { nouvelUuid, TABLE_PASSAGES, versionSuivante, type Enregistrement, type Resultat, type Store } from "../../data";
import type { SourceCollaborateur } from "../contrat";
import { TABLE_ABONNEMENTS } from "./cartes";
import type { ValeursPassage } from "./passages";

export interface TablesPointage {
  abonnements: readonly Enregistrement[];
  passages: readonly Enregistrement[];
}

export interface DonneesPointage {
  lire(): Promise<Resultat<TablesPointage>>;
  /** The visit as written (or as queued on a phone without the main device). */
  enregistrer(valeurs: ValeursPassage): Promise<Resultat<Enregistrement>>;
}

const MESSAGE_REFUS = "Passage non enregistré par l'appareil maître.";

export function donneesLocales(store: () => Resultat<Store> | Promise<Resultat<Store>>, utilisateur: string, pratique: boolean): DonneesPointage {
  const duMode = (fiches: readonly Enregistrement[]) => fiches.filter((e) => (e.est_formation === true) === pratique);
  return {
    async lire() {
      const ouvert = await store();
      if (!ouvert.ok) return ouvert;
      const [abonnements, passages] = await Promise.all([ouvert.valeur.lireTable(TABLE_ABONNEMENTS), ouvert.valeur.lireTable(TABLE_PASSAGES)]);
      if (!abonnements.ok) return abonnements;
      if (!passages.ok) return passages;
      return { ok: true, valeur: { abonnements: duMode(abonnements.valeur), passages: duMode(passages.valeur) } };
    },
    async enregistrer(valeurs) {
      const ouvert = await store();
      if (!ouvert.ok) return ouvert;
      return ouvert.valeur.upsert(TABLE_PASSAGES, { ...valeurs }, utilisateur, pratique);
    },
  };
}

export function donneesCollaborateur(source: SourceCollaborateur, maintenant: () => Date = () => new Date()): DonneesPointage {
  const table = (nom: string) => (source.tables()[nom] ?? []).filter((e) => e.est_formation !== true);
  return {
    async lire() {
      return { ok: true, valeur: { abonnements: table(TABLE_ABONNEMENTS), passages: table(TABLE_PASSAGES) } };
    },
    async enregistrer(valeurs) {
      const horodatage = maintenant().toISOString();
      const record: Enregistrement = {
        ...valeurs,
        id: nouvelUuid(),
        op_uuid: nouvelUuid(),
        version_enregistrement: versionSuivante(null),
        cree_le: horodatage,
        modifie_le: horodatage,
        est_exemple: false,
        est_formation: false,
      };
      const reponse = await source.soumettre({ type: "upsert", table: TABLE_PASSAGES, record });
      return reponse.ok ? { ok: true, valeur: reponse.record ?? record } : { ok: false, message: reponse.message || MESSAGE_REFUS };
    },
  };
}
