// A collaborator's data source: the shared tables read from the main device, every change sent
// to it as a mutation (or kept offline by the client until it can be).
import { nouvelUuid, versionSuivante, type DefinitionModule, type Enregistrement, type ValeursEnregistrement } from "../../data";
import type { ReponseSauvegarde } from "../formulaire";
import type { ReponseMutation, SourceCollaborateur } from "../contrat";
import type { SourceDonnees } from "./source";
import { texte } from "../../data";

export const MESSAGES_SOURCE_COLLABORATEUR = {
  conflit: "Conflit détecté : choisissez la version dans la fenêtre de résolution.",
  horsLigne: "Hors ligne : fiche enregistrée en brouillon et mise en attente de synchronisation.",
  refus: "Enregistrement refusé par l'appareil maître.",
  suppressionRefusee: "Suppression refusée par l'appareil maître.",
} as const;

function reponseSauvegarde(reponse: ReponseMutation, envoye: Enregistrement): ReponseSauvegarde {
  const message = (defaut: string) => reponse.message || defaut;
  if (reponse.ok && reponse.horsLigne) return { statut: "hors_ligne", enregistrement: reponse.record ?? envoye, message: message(MESSAGES_SOURCE_COLLABORATEUR.horsLigne) };
  if (reponse.ok) return { statut: "accepte", enregistrement: reponse.record ?? envoye, ...(reponse.message ? { message: reponse.message } : {}) };
  if (reponse.conflit) return { statut: "conflit", message: message(MESSAGES_SOURCE_COLLABORATEUR.conflit) };
  return { statut: "refuse", message: message(MESSAGES_SOURCE_COLLABORATEUR.refus) };
}

export function sourceCollaborateur(module: Pick<DefinitionModule, "table">, source: SourceCollaborateur, maintenant: () => Date = () => new Date()): SourceDonnees {
  const fiches = (): readonly Enregistrement[] => source.tables()[module.table] ?? [];

  // An operation already answered by the main device would be taken there for a replay and
  // ignored: a change keeps its operation only while that one still waits offline.
  function operation(valeurs: ValeursEnregistrement, existante: Enregistrement | undefined): string {
    const connue = texte(valeurs["op_uuid"]) || texte(existante?.op_uuid);
    return connue !== "" && source.enAttente(connue) ? connue : nouvelUuid();
  }

  function fiche(valeurs: ValeursEnregistrement, versionBase: number | null): Enregistrement {
    const id = texte(valeurs["id"]) || nouvelUuid();
    const existante = fiches().find((e) => e.id === id);
    const horodatage = maintenant().toISOString();
    return {
      ...valeurs,
      id,
      op_uuid: operation(valeurs, existante),
      version_enregistrement: versionSuivante(versionBase),
      cree_le: texte(valeurs["cree_le"]) || texte(existante?.cree_le) || horodatage,
      modifie_le: horodatage,
      est_exemple: valeurs["est_exemple"] === true,
      est_formation: false,
    };
  }

  return {
    async charger() {
      return { ok: true, valeur: fiches().filter((e) => e.est_formation !== true) };
    },

    // The version the form opened is the change's base; the client keeps, instead, the base of a
    // change of the same record still waiting offline (what the main device last gave).
    async sauvegarder(valeurs, versionBase) {
      const edition = texte(valeurs["id"]) !== "";
      const record = fiche(valeurs, edition ? versionBase : null);
      const reponse = await source.soumettre({ type: "upsert", table: module.table, record, ...(edition ? { base_version: versionBase } : {}) });
      return reponseSauvegarde(reponse, record);
    },

    async creerPlusieurs(lignes) {
      let ecrites = 0;
      for (const ligne of lignes) {
        const record = fiche({ ...ligne, id: undefined, op_uuid: undefined }, null);
        if ((await source.soumettre({ type: "upsert", table: module.table, record })).ok) ecrites += 1;
      }
      return ecrites;
    },

    async supprimer(ids) {
      for (const id of ids) {
        const reponse = await source.soumettre({ type: "delete", table: module.table, id });
        if (!reponse.ok) return { ok: false, message: reponse.message || MESSAGES_SOURCE_COLLABORATEUR.suppressionRefusee };
      }
      return { ok: true };
    },
  };
}
