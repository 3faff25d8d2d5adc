// Training results: what is stored per learner and module, how an evaluation's mark changes it,
// and what the screen says about it. A pass is final: a later lower mark changes nothing stored.
import { IDENTITE } from "../identite";
import { NOMBRE_QUESTIONS, POINTS_PAR_REPONSE, SEUIL_REUSSITE, type QuestionEvaluation } from "./questions";

export type EtatFormation = "reussi" | "en_cours";

/** One row of the `formation` table. */
export type ResultatFormation = {
  id: string;
  apprenant_id: string;
  module_id: string;
  etat: EtatFormation;
  note: number;
  date_reussite?: string;
  date_delivrance?: string;
  reference: string;
};

/** What the screen keeps of a stored result. */
export interface SuiviModule {
  note?: number;
  date_reussite?: string;
  date_delivrance?: string;
  reference?: string;
}

/** Per module id. */
export type SuiviApprenant = Readonly<Record<string, SuiviModule>>;

export const MESSAGE_EVALUATION_INCOMPLETE = `Répondez à l'ensemble des ${NOMBRE_QUESTIONS} questions avant de valider votre évaluation.`;

export function identifiantResultat(apprenant: string, moduleId: string): string {
  return `${apprenant}::${moduleId}`;
}

function texte(valeur: unknown): string | undefined {
  return typeof valeur === "string" ? valeur : undefined;
}

const estLigne = (ligne: unknown): ligne is Record<string, unknown> => typeof ligne === "object" && ligne !== null;

/** What counts of one stored row; nothing for a row that is not an object. */
export function suiviDe(ligne: unknown): SuiviModule | undefined {
  if (!estLigne(ligne)) return undefined;
  const note = ligne["note"];
  return {
    note: typeof note === "number" && Number.isFinite(note) ? note : undefined,
    date_reussite: texte(ligne["date_reussite"]),
    date_delivrance: texte(ligne["date_delivrance"]),
    reference: texte(ligne["reference"]),
  };
}

/** The learner's results among every stored row; rows of unknown shape are passed over. */
export function suiviApprenant(lignes: readonly unknown[], apprenant: string): SuiviApprenant {
  const suivi: Record<string, SuiviModule> = {};
  for (const ligne of lignes) {
    if (!estLigne(ligne) || String(ligne["apprenant_id"]) !== apprenant || typeof ligne["module_id"] !== "string") continue;
    suivi[ligne["module_id"]] = suiviDe(ligne) as SuiviModule;
  }
  return suivi;
}

export const estReussi = (suivi: SuiviModule | undefined): boolean => (suivi?.note ?? 0) >= SEUIL_REUSSITE;

export type BadgeModule = { texte: "À commencer"; ton: "gris" } | { texte: "Réussi"; ton: "vert" } | { texte: "À reprendre"; ton: "orange" };

export function badgeModule(suivi: SuiviModule | undefined): BadgeModule {
  if (suivi?.note === undefined) return { texte: "À commencer", ton: "gris" };
  return estReussi(suivi) ? { texte: "Réussi", ton: "vert" } : { texte: "À reprendre", ton: "orange" };
}

export function nombreReussis(suivi: SuiviApprenant, moduleIds: readonly string[]): number {
  return moduleIds.filter((id) => estReussi(suivi[id])).length;
}

/** Every module passed, and at least one module. */
export function diplomeAcquis(suivi: SuiviApprenant, moduleIds: readonly string[]): boolean {
  return moduleIds.length > 0 && nombreReussis(suivi, moduleIds) === moduleIds.length;
}

/** The last four digits of the clock in milliseconds. */
export function quatreDerniersChiffres(maintenantMs: number): string {
  return String(Math.trunc(maintenantMs)).slice(-4);
}

export function referenceCertificat(moduleId: string, maintenantMs: number): string {
  return `CERT-${IDENTITE.codeProduit}-${moduleId.toUpperCase()}-${quatreDerniersChiffres(maintenantMs)}`;
}

export type Correction = { ok: true; bonnes: number; note: number } | { ok: false; message: string };

/** `reponses[k]` is the option chosen for question k, absent when none. */
export function corriger(questions: readonly QuestionEvaluation[], reponses: readonly (number | undefined)[]): Correction {
  const repondues = questions.filter((_, k) => reponses[k] !== undefined).length;
  if (questions.length < NOMBRE_QUESTIONS || repondues < questions.length) return { ok: false, message: MESSAGE_EVALUATION_INCOMPLETE };
  const bonnes = questions.filter((question, k) => reponses[k] === question.bonneIndex).length;
  return { ok: true, bonnes, note: bonnes * POINTS_PAR_REPONSE };
}

export interface Tentative {
  apprenant: string;
  moduleId: string;
  note: number;
  /** JJ/MM/AAAA. */
  aujourdhui: string;
  maintenantMs: number;
}

/** The row to store after an attempt: the best mark, the first pass's dates, the first reference. */
export function resultatApresTentative(stocke: SuiviModule | undefined, tentative: Tentative): ResultatFormation {
  const meilleure = Math.max(stocke?.note ?? 0, tentative.note);
  const reussi = meilleure >= SEUIL_REUSSITE;
  const dateReussite = stocke?.date_reussite ?? (reussi ? tentative.aujourdhui : undefined);
  const dateDelivrance = stocke?.date_delivrance ?? (reussi ? tentative.aujourdhui : undefined);
  return {
    id: identifiantResultat(tentative.apprenant, tentative.moduleId),
    apprenant_id: tentative.apprenant,
    module_id: tentative.moduleId,
    etat: reussi ? "reussi" : "en_cours",
    note: meilleure,
    ...(dateReussite !== undefined ? { date_reussite: dateReussite } : {}),
    ...(dateDelivrance !== undefined ? { date_delivrance: dateDelivrance } : {}),
    reference: stocke?.reference ?? referenceCertificat(tentative.moduleId, tentative.maintenantMs),
  };
}

/** Judged on this attempt's own mark, whatever is stored. */
export function messageTentative(moduleNom: string, note: number, bonnes: number): string {
  if (note >= SEUIL_REUSSITE) {
    return `Évaluation réussie pour « ${moduleNom} » : ${note}/20 (${bonnes}/${NOMBRE_QUESTIONS} bonnes réponses). Certificat et corrigé officiels débloqués !`;
  }
  return `Note obtenue : ${note}/20 (${bonnes}/${NOMBRE_QUESTIONS}). Le seuil requis est de ${SEUIL_REUSSITE}/20 — relisez le sujet ou le guide et réessayez.`;
}
