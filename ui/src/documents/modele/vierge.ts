// The blank form: an empty numbered table to fill in on paper, then enter in the application.

import type { DefinitionModule, ProfilStructure } from "../../data";
import { GEOMETRIE, type ContenuDocument, type Orientation } from "../types";

export interface ParametresVierge {
  module: DefinitionModule;
  structure: ProfilStructure;
  orientation: Orientation;
  date: string;
}

export function titreVierge(module: DefinitionModule): string {
  return `Fiche de saisie vierge — ${module.nom}`;
}

export function composerVierge(p: ParametresVierge): ContenuDocument {
  const geometrie = GEOMETRIE[p.orientation];
  const champs = p.module.champs.filter((champ) => champ.type !== "calcule").slice(0, geometrie.colonnesViergeMax);
  return {
    titre: titreVierge(p.module),
    sousTitre: "Registre papier de terrain à reporter sans doublon dans l'application",
    dateDocument: p.date,
    structure: p.structure,
    entetes: ["Repère", ...champs.map((champ) => champ.libelle), "Reporté", "Réf. app"],
    lignes: Array.from({ length: geometrie.lignesVierge }, (_, index) => [
      String(index + 1),
      ...champs.map(() => ""),
      "[ ]",
      "",
    ]),
    densiteTableau: "normal",
    signable: false,
    orientation: p.orientation,
  };
}
