// The team's accesses as an A4 document: one row per account, under the state of the Wi-Fi server.
import { aujourdhui, type ProfilStructure } from "../../../data";
import type { ContenuDocument, Orientation } from "../../../documents";
import type { DemandeDocument } from "../../../documents/types";
import { IDENTITE } from "../../../identite";
import type { Compte } from "../../comptes/compte";
import { libelleRole } from "../../comptes/droits";
import { libellePremierAcces, libelleStatut } from "./libelles";

export interface SourceEquipe {
  comptes: readonly Compte[];
  /** The server's base address while sharing runs; empty when it is stopped. */
  urlServeur: string;
  structure: ProfilStructure;
  /** JJ/MM/AAAA; today when absent. */
  date?: string;
}

export function contenuEquipe(source: SourceEquipe, orientation: Orientation): ContenuDocument {
  return {
    titre: "État des accès d'équipe & partage Wi-Fi local",
    sousTitre: source.urlServeur ? `Serveur Wi-Fi actif : ${source.urlServeur}` : "Serveur Wi-Fi local arrêté",
    reference: `EQP-${IDENTITE.codeProduit}`,
    dateDocument: source.date ?? aujourdhui(),
    structure: source.structure,
    entetes: ["Identifiant", "Nom complet", "Rôle", "Premier accès", "Statut"],
    lignes: source.comptes.map((compte) => [
      compte.identifiant,
      compte.nom_complet,
      libelleRole(compte.role),
      libellePremierAcces(compte),
      libelleStatut(compte),
    ]),
    alignements: ["left", "left", "center", "center", "center"],
    signable: true,
    orientation,
  };
}

export function demandeEquipe(source: SourceEquipe): DemandeDocument {
  return {
    nomBaseFichier: `Equipe-WiFi-${IDENTITE.codeProduit.toLowerCase()}`,
    orientation: "portrait",
    construireOptions: (orientation) => contenuEquipe(source, orientation),
  };
}
