import { describe, expect, it } from "vitest";
import { CATALOGUE, type DefinitionModule } from "../data";
import { questionsModule } from "./questions";
import {
  badgeModule,
  corriger,
  diplomeAcquis,
  MESSAGE_EVALUATION_INCOMPLETE,
  messageTentative,
  resultatApresTentative,
  suiviApprenant,
  type SuiviModule,
  type Tentative,
} from "./resultats";

const MODULE = CATALOGUE[4] as DefinitionModule;
const QUESTIONS = questionsModule(MODULE);
const BONNES = QUESTIONS.map((q) => q.bonneIndex);
/** The right answers with the first `fausses` of them wrong. */
const reponses = (fausses: number) => BONNES.map((b, k) => (k < fausses ? (b + 1) % 3 : b));

describe("marking an evaluation out of 20", () => {
  it.each([
    [0, 5, 20],
    [1, 4, 16],
    [2, 3, 12],
    [5, 0, 0],
  ])("%d wrong answers: %d right, %d/20", (fausses, bonnes, note) => {
    expect(corriger(QUESTIONS, reponses(fausses))).toEqual({ ok: true, bonnes, note });
  });

  it("refuses an evaluation with an unanswered question", () => {
    const trou = [...BONNES] as (number | undefined)[];
    trou[3] = undefined;
    expect(corriger(QUESTIONS, trou)).toEqual({ ok: false, message: MESSAGE_EVALUATION_INCOMPLETE });
    expect(corriger(QUESTIONS, BONNES.slice(0, 4))).toEqual({ ok: false, message: MESSAGE_EVALUATION_INCOMPLETE });
  });
});

describe("the stored result after an attempt", () => {
  const tentative = (note: number, aujourdhui = "14/12/2026", maintenantMs = 1_765_700_004_321): Tentative => ({
    apprenant: "Awa Mabiala",
    moduleId: "module5",
    note,
    aujourdhui,
    maintenantMs,
  });
  const reussite: SuiviModule = { note: 20, date_reussite: "01/12/2026", date_delivrance: "01/12/2026", reference: "CERT-FIT-MODULE5-0042" };

  it.each<[string, SuiviModule | undefined, number, object]>([
    ["3 right at first: en_cours, a reference already, no dates", undefined, 12, { etat: "en_cours", note: 12, reference: "CERT-FIT-MODULE5-4321" }],
    [
      "4 right at first: reussi with today's dates and a new reference",
      undefined,
      16,
      { etat: "reussi", note: 16, date_reussite: "14/12/2026", date_delivrance: "14/12/2026", reference: "CERT-FIT-MODULE5-4321" },
    ],
    ["a pass then a lower mark keeps the pass, its dates and its reference", reussite, 8, { etat: "reussi", note: 20, ...reussite }],
    [
      "a failure's reference is the one of the later pass",
      { note: 8, reference: "CERT-FIT-MODULE5-0007" },
      16,
      { etat: "reussi", note: 16, date_reussite: "14/12/2026", date_delivrance: "14/12/2026", reference: "CERT-FIT-MODULE5-0007" },
    ],
    ["a better failing mark raises the note", { note: 4, reference: "CERT-FIT-MODULE5-0007" }, 12, { etat: "en_cours", note: 12, reference: "CERT-FIT-MODULE5-0007" }],
    [
      "a better passing mark keeps the first pass's dates",
      { note: 16, date_reussite: "01/12/2026", date_delivrance: "01/12/2026", reference: "R" },
      20,
      { etat: "reussi", note: 20, date_reussite: "01/12/2026", date_delivrance: "01/12/2026", reference: "R" },
    ],
  ])("%s", (_, stocke, note, attendu) => {
    expect(resultatApresTentative(stocke, tentative(note))).toEqual({
      id: "Awa Mabiala::module5",
      apprenant_id: "Awa Mabiala",
      module_id: "module5",
      ...attendu,
    });
  });

  it("a short clock still gives its digits", () => {
    expect(resultatApresTentative(undefined, tentative(0, "14/12/2026", 42)).reference).toBe("CERT-FIT-MODULE5-42");
  });

  it.each([
    [16, 4, "Évaluation réussie pour « Séances à l'unité, Boissons & Caisse » : 16/20 (4/5 bonnes réponses). Certificat et corrigé officiels débloqués !"],
    [8, 2, "Note obtenue : 8/20 (2/5). Le seuil requis est de 14/20 — relisez le sujet ou le guide et réessayez."],
  ])("the message judges this attempt's own mark (%d/20)", (note, bonnes, message) => {
    expect(messageTentative(MODULE.nom, note, bonnes)).toBe(message);
  });
});

describe("reading stored results", () => {
  it("keeps the learner's rows, compares names as text and drops unreadable values", () => {
    const lignes = [
      { id: "a", apprenant_id: "Awa Mabiala", module_id: "module1", note: 16, date_reussite: "01/12/2026", reference: "R1" },
      { id: "b", apprenant_id: "Autre", module_id: "module2", note: 20 },
      { id: "c", apprenant_id: "Awa Mabiala", module_id: 3, note: 20 },
      { id: "d", apprenant_id: "Awa Mabiala", module_id: "module3", note: "20", reference: 5 },
      { id: "e", apprenant_id: 1234, module_id: "module4", note: 12 },
      null,
      "texte",
    ];
    expect(suiviApprenant(lignes, "Awa Mabiala")).toEqual({
      module1: { note: 16, date_reussite: "01/12/2026", date_delivrance: undefined, reference: "R1" },
      module3: { note: undefined, date_reussite: undefined, date_delivrance: undefined, reference: undefined },
    });
    expect(Object.keys(suiviApprenant(lignes, "1234"))).toEqual(["module4"]);
  });

  it.each<[SuiviModule | undefined, string]>([
    [undefined, "À commencer"],
    [{ reference: "R" }, "À commencer"],
    [{ note: 0 }, "À reprendre"],
    [{ note: 12 }, "À reprendre"],
    [{ note: 16 }, "Réussi"],
  ])("badge of %j: %s", (suivi, texte) => {
    expect(badgeModule(suivi).texte).toBe(texte);
  });

  const ids = CATALOGUE.map((m) => m.id);
  const tous = (note: number) => Object.fromEntries(ids.map((id) => [id, { note }]));
  it.each<[string, Record<string, SuiviModule>, readonly string[], boolean]>([
    ["every module at 14", tous(14), ids, true],
    ["one module at 12", { ...tous(20), module3: { note: 12 } }, ids, false],
    ["one module never evaluated", Object.fromEntries(ids.slice(1).map((id) => [id, { note: 20 }])), ids, false],
    ["no module at all", {}, [], false],
  ])("diploma: %s", (_, suivi, modules, acquis) => {
    expect(diplomeAcquis(suivi, modules)).toBe(acquis);
  });
});
