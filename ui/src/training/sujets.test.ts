import { describe, expect, it } from "vitest";
import { CATALOGUE, PROFIL_STRUCTURE_DEFAUT, type DefinitionModule } from "../data";
import { contenuSujet, nomFichierSujet, type SourceSujet } from "./sujets";

const MODULE = CATALOGUE[4] as DefinitionModule;
const source = (note?: number): SourceSujet => ({ module: MODULE, apprenant: "Awa <b>Mabiala</b>", note, structure: PROFIL_STRUCTURE_DEFAUT, aujourdhui: "14/12/2026" });

describe("subject and answer key", () => {
  it("the subject: instructions framed, then the questions with blank boxes and no answer", () => {
    const contenu = contenuSujet("sujet", source(), "landscape");
    expect(contenu).toMatchObject({
      titre: `Sujet d'évaluation officielle — ${MODULE.nom}`,
      sousTitre: "KELDRA Gymora · Formation hors ligne certifiante",
      reference: "SUJ-FIT-MODULE5",
      dateDocument: "14/12/2026",
      entetes: [],
      signable: false,
      orientation: "landscape",
    });
    const [consignes, q1, ...reste] = contenu.sections ?? [];
    expect(consignes).toEqual({
      titre: "Consignes de l'évaluation (/20)",
      encadre: "simple",
      paragraphes: [
        `Apprenant : Awa <b>Mabiala</b> · Module : ${MODULE.nom} (Opération de caisse).`,
        "Cochez une seule réponse par question (5 questions × 4 points = 20 points, seuil de réussite : 14/20).",
      ],
    });
    expect(q1).toEqual({
      titre: `Question 1/5 — Quel objet métier principal gère le module « ${MODULE.nom} » ?`,
      paragraphes: [],
      points: ["[ ] Opération de caisse", "[ ] Un compte cloud distant", "[ ] Un réglage d'imprimante système"],
    });
    expect(reste).toHaveLength(4);
    expect(JSON.stringify(contenu)).not.toContain("[X]");
  });

  it.each([
    [undefined, "Note validée : 14/20 (seuil officiel : 14/20 — 4 points par bonne réponse)."],
    [20, "Note validée : 20/20 (seuil officiel : 14/20 — 4 points par bonne réponse)."],
  ])("the answer key with stored mark %s: the right option ticked and explained", (note, ligneNote) => {
    const contenu = contenuSujet("corrige", source(note), "portrait");
    expect(contenu.titre).toBe(`Corrigé officiel d'évaluation — ${MODULE.nom}`);
    expect(contenu.reference).toBe("CORR-FIT-MODULE5");
    const [rappel, , q2] = contenu.sections ?? [];
    expect(rappel?.titre).toBe("Rappel pédagogique & barème (/20)");
    expect(rappel?.paragraphes).toEqual([`Apprenant : Awa <b>Mabiala</b> · Module évalué : ${MODULE.nom} (Opération de caisse).`, ligneNote]);
    expect(q2?.encadre).toBe("juridique");
    expect(q2?.paragraphes).toEqual([
      "Bonne réponse : N° reçu / ticket",
      "Explication : Le champ « N° reçu / ticket » fait partie des informations métier saisies dans ce module.",
    ]);
    expect(q2?.points).toEqual(["[ ] Clé API distante", "[X] N° reçu / ticket", "[ ] Mot de passe serveur"]);
  });

  it.each([
    ["sujet", "sujet-module5-fit.pdf"],
    ["corrige", "corrige-module5-fit.pdf"],
  ] as const)("file name of the %s", (type, nom) => {
    expect(nomFichierSujet(type, "module5")).toBe(nom);
  });
});
