// The audit journal as an A4 document: the loaded entries with a short digest each.

import { aujourdhui, horodatageAffiche, type EntreeJournal, type ProfilStructure } from "../../data";
import { IDENTITE } from "../../identite";
import type { ContenuDocument, DemandeDocument, Orientation } from "../types";

export interface SourceJournal {
  entrees: readonly EntreeJournal[];
  /** The last verification message shown on the journal screen; empty when none was run. */
  messageVerification: string;
  structure: ProfilStructure;
  /** JJ/MM/AAAA; today when absent. */
  date?: string;
}

export function contenuJournal(source: SourceJournal, orientation: Orientation): ContenuDocument {
  const n = source.entrees.length;
  return {
    titre: "Journal d'audit chaîné SHA-256",
    sousTitre: source.messageVerification || `${n} opération(s) horodatées et scellées`,
    reference: `AUD-${IDENTITE.codeProduit}`,
    dateDocument: source.date ?? aujourdhui(),
    structure: source.structure,
    entetes: ["Horodatage UTC", "Utilisateur", "Action", "Cible", "Empreinte SHA-256"],
    lignes: source.entrees.map((entree) => [
      horodatageAffiche(entree.horodatage),
      entree.utilisateur,
      entree.action,
      entree.cible,
      entree.hash_courant.slice(0, 16),
    ]),
    alignements: ["left", "left", "left", "left", "left"],
    signable: true,
    orientation,
  };
}

export function demandeJournal(source: SourceJournal): DemandeDocument {
  return {
    nomBaseFichier: `Journal-Audit-SHA256-${IDENTITE.codeProduit.toLowerCase()}`,
    orientation: "landscape",
    construireOptions: (orientation) => contenuJournal(source, orientation),
  };
}
