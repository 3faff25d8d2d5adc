import { describe, expect, it } from "vitest";
import { CATALOGUE, type DefinitionChamp, type DefinitionModule } from "../data";
import { questionsModule } from "./questions";

const BASE = CATALOGUE[0] as DefinitionModule;
const champ = (libelle: string, obligatoire: boolean): DefinitionChamp => ({ cle: libelle, libelle, type: "texte", obligatoire, court: false });
const variante = (modif: Partial<DefinitionModule>): DefinitionModule => ({ ...BASE, nom: "Atelier", objetCentral: "Séance", ...modif });

describe("the five questions of a module", () => {
  it.each(CATALOGUE.map((module) => [module.id, module] as const))("%s: built from its definition, the right option where it says", (_, module) => {
    const questions = questionsModule(module);
    expect(questions.map((q) => q.id)).toEqual(["q1", "q2", "q3", "q4", "q5"]);
    expect(questions.map((q) => q.bonneIndex)).toEqual([0, 1, 1, 0, 1]);
    expect(questions[0]?.enonce).toBe(`Quel objet métier principal gère le module « ${module.nom} » ?`);
    expect(questions[0]?.options[0]).toBe(module.objetCentral);
    expect(questions[1]?.options[1]).toBe(module.champs.find((c) => c.obligatoire)?.libelle);
    expect(questions[2]?.options[1]).toBe(module.documents[0]?.nom);
    for (const q of questions) expect(q.options).toHaveLength(3);
  });

  const RAPPORT = [{ id: "d", nom: "Rapport A4", format: "A4" as const, signable: true }];
  it.each<[string, DefinitionModule, string, string]>([
    ["first mandatory field", variante({ champs: [champ("Note libre", false), champ("Nom du coach", true)], documents: RAPPORT }), "Nom du coach", "Rapport A4"],
    ["no mandatory field: the first field", variante({ champs: [champ("Note libre", false), champ("Salle", false)], documents: RAPPORT }), "Note libre", "Rapport A4"],
    ["no field at all", variante({ champs: [], documents: RAPPORT }), "Référence", "Rapport A4"],
    ["no document", variante({ champs: [champ("Nom du coach", true)], documents: [] }), "Nom du coach", "Document Atelier A4"],
  ])("%s", (_, module, libelle, document) => {
    const [, q2, q3] = questionsModule(module);
    expect(q2?.options).toEqual(["Clé API distante", libelle, "Mot de passe serveur"]);
    expect(q2?.explication).toBe(`Le champ « ${libelle} » fait partie des informations métier saisies dans ce module.`);
    expect(q3?.options[1]).toBe(document);
    expect(q3?.explication).toBe(`Chaque fiche ou liste permet d'éditer, d'imprimer et d'enregistrer en PDF A4 « ${document} ».`);
  });
});
