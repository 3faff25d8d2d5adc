// What the module screen asks for: one of its document kinds over the records concerned.

import { aujourdhui, type DefinitionModule, type ProfilStructure, type ValeursEnregistrement } from "../../data";
import type { ContenuDocument, Orientation, SectionDocument, TypeDocument } from "../types";
import { composePourEntrainement } from "./entrainement";
import { composerFiche } from "./fiche";
import { composerListe } from "./liste";
import { reglagesParDefaut, type ReglagesTableau } from "./reglagesTableau";
import { composerVierge } from "./vierge";

export interface DemandeComposition {
  module: DefinitionModule;
  structure: ProfilStructure;
  devise: string;
  /** The records concerned, in display order; a blank form takes none. */
  cibles: readonly ValeursEnregistrement[];
  titre: string;
  orientation: Orientation;
  type: TypeDocument;
  /** The module's table layout; the defaults when absent. */
  reglages?: ReglagesTableau;
  /** JJ/MM/AAAA; today when absent. */
  date?: string;
  /** Sections the caller adds after the document's own. */
  sections?: readonly SectionDocument[];
}

export function composerDocument(demande: DemandeComposition): ContenuDocument {
  const compose = composerSelonType(demande);
  const contenu = demande.sections?.length ? { ...compose, sections: [...(compose.sections ?? []), ...demande.sections] } : compose;
  return composePourEntrainement(demande.cibles) ? { ...contenu, entrainement: true } : contenu;
}

/** A sheet needs exactly one record: any other number of records makes a list. */
function composerSelonType(demande: DemandeComposition): ContenuDocument {
  const date = demande.date ?? aujourdhui();
  const { module, structure, devise, cibles, titre, orientation } = demande;
  const [seul] = cibles;
  if (demande.type === "vierge") return composerVierge({ module, structure, orientation, date });
  if (demande.type !== "liste" && cibles.length === 1 && seul) {
    return composerFiche({ module, structure, devise, enregistrement: seul, titre, orientation, date });
  }
  const reglages = demande.reglages ?? reglagesParDefaut();
  return composerListe({ module, structure, devise, enregistrements: cibles, titre, orientation, reglages, date });
}
