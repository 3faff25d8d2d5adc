// The evaluation's subject and answer key as A4 documents for the viewer.
import type { DefinitionModule, ProfilStructure } from "../data";
import type { ContenuDocument, Orientation } from "../documents";
import { IDENTITE } from "../identite";
import { questionsModule, SEUIL_REUSSITE } from "./questions";

export type TypeSujet = "sujet" | "corrige";

export interface SourceSujet {
  module: DefinitionModule;
  apprenant: string;
  /** The stored mark, for the answer key. */
  note?: number;
  structure: ProfilStructure;
  /** JJ/MM/AAAA. */
  aujourdhui: string;
}

export const MESSAGES_SUJET = {
  impression: "Impression prête.",
  enregistre: "Document PDF enregistré.",
  ouvert: "Document PDF ouvert.",
} as const;

export function nomFichierSujet(type: TypeSujet, moduleId: string): string {
  return `${type === "sujet" ? "sujet" : "corrige"}-${moduleId}-${IDENTITE.codeProduit.toLowerCase()}.pdf`;
}

export function contenuSujet(type: TypeSujet, source: SourceSujet, orientation: Orientation): ContenuDocument {
  const { module, apprenant } = source;
  const corrige = type === "corrige";
  const presentation = `${module.nom} (${module.objetCentral}).`;
  const consignes = corrige
    ? {
        titre: "Rappel pédagogique & barème (/20)",
        paragraphes: [
          `Apprenant : ${apprenant} · Module évalué : ${presentation}`,
          `Note validée : ${source.note ?? SEUIL_REUSSITE}/20 (seuil officiel : ${SEUIL_REUSSITE}/20 — 4 points par bonne réponse).`,
        ],
      }
    : {
        titre: "Consignes de l'évaluation (/20)",
        paragraphes: [
          `Apprenant : ${apprenant} · Module : ${presentation}`,
          `Cochez une seule réponse par question (5 questions × 4 points = 20 points, seuil de réussite : ${SEUIL_REUSSITE}/20).`,
        ],
      };
  const questions = questionsModule(module).map((question, k) => {
    const titre = `Question ${k + 1}/5 — ${question.enonce}`;
    if (!corrige) return { titre, paragraphes: [], points: question.options.map((option) => `[ ] ${option}`) };
    return {
      titre,
      encadre: "juridique" as const,
      paragraphes: [`Bonne réponse : ${question.options[question.bonneIndex] ?? ""}`, `Explication : ${question.explication}`],
      points: question.options.map((option, i) => `${i === question.bonneIndex ? "[X]" : "[ ]"} ${option}`),
    };
  });
  return {
    titre: `${corrige ? "Corrigé officiel d'évaluation" : "Sujet d'évaluation officielle"} — ${module.nom}`,
    sousTitre: `${IDENTITE.nom} · Formation hors ligne certifiante`,
    reference: `${corrige ? "CORR" : "SUJ"}-${IDENTITE.codeProduit}-${module.id.toUpperCase()}`,
    dateDocument: source.aujourdhui,
    structure: source.structure,
    entetes: [],
    lignes: [],
    sections: [{ ...consignes, encadre: "simple" }, ...questions],
    signable: false,
    orientation,
  };
}
