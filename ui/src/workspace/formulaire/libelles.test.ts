import { describe, expect, it } from "vitest";
import { CATALOGUE, libelleFormulaire, moduleParId, type DefinitionChamp, type DefinitionModule } from "../../data";
import { infobulleLibelle, placeholderChamp, texteAide } from "./aides";
import { largeurLibelleEm } from "./largeurLibelle";
import { libelleAvecEtoile } from "./libelles";

function module(id: string): DefinitionModule {
  const trouve = moduleParId(id);
  if (!trouve) throw new Error(id);
  return trouve;
}

function champDe(id: string, cle: string): DefinitionChamp {
  const trouve = module(id).champs.find((champ) => champ.cle === cle);
  if (!trouve) throw new Error(cle);
  return trouve;
}

describe("labels and help texts of the catalogue", () => {
  it.each([
    ["module1", "montant_attendu", "Tarif formule (FCFA)", "Chiffres uniquement (espaces auto)"],
    ["module1", "montant_verse", "Montant payé (FCFA)", "Chiffres uniquement (espaces auto)"],
    ["module1", "reste_a_payer", "Reste à solder (FCFA)", "Chiffres uniquement (espaces auto)"],
    ["module2", "duree_minutes", "Durée (min)", "Min"],
    ["module3", "poids_kg", "Poids mesuré (kg)", "Kg"],
    ["module4", "cout_maintenance", "Coût entretien (FCFA)", "Chiffres uniquement (espaces auto)"],
    ["module4", "observations", "État sellerie", "Notes facultatives"],
    ["module5", "montant_mvt", "Montant opération (FCFA)", "Chiffres uniquement (espaces auto)"],
    ["module1", "nom_client", "Nom de l'adhérent", "Renseigner : nom de l'adhérent"],
    ["module1", "formule_gym", "Formule choisie", "Choisir une option"],
    ["module1", "statut", "Statut", "Choisir une option"],
    ["module2", "observations", "Ambiance, matériel utilisé & retours", "Notes facultatives"],
  ])("%s %s: %s, help %s", (id, cle, libelle, aide) => {
    const champ = champDe(id, cle);
    expect(libelleFormulaire(champ, module(id), "FCFA")).toBe(libelle);
    expect(texteAide(champ, module(id), "FCFA")).toBe(aide);
  });

  it("leaves every other label of the catalogue as its libelle", () => {
    const changes = new Set(["montant_attendu", "montant_verse", "reste_a_payer", "cout_maintenance", "montant_mvt"]);
    for (const definition of CATALOGUE) {
      for (const champ of definition.champs) {
        if (changes.has(champ.cle) || (definition.id === "module4" && champ.cle === "observations")) continue;
        expect(libelleFormulaire(champ, definition, "FCFA")).toBe(champ.libelle);
      }
    }
  });

  it("follows the organisation's currency", () => {
    expect(libelleFormulaire(champDe("module5", "montant_mvt"), module("module5"), "CDF")).toBe("Montant opération (CDF)");
  });
});

describe("the form's labels", () => {
  it("adds the star to required fields only", () => {
    expect(libelleAvecEtoile("Statut", true)).toBe("Statut *");
    expect(libelleAvecEtoile("Statut", false)).toBe("Statut");
  });
});

describe("placeholders and help texts", () => {
  const m1 = module("module1");
  it.each([
    ["montant_attendu", "Ex. 25\u00A0000"],
    ["telephone_client", "+242 06 612 34 56"],
    ["observations", "Précisions ou notes (facultatif)"],
    ["nom_client", "Saisir nom de l'adhérent"],
    ["code_abonne", "Saisir n° carte abonné"],
  ])("module 1 %s: %s", (cle, attendu) => {
    expect(placeholderChamp(champDe("module1", cle), m1, "FCFA")).toBe(attendu);
  });

  it("proposes 1 for whole numbers and explains computed fields", () => {
    expect(placeholderChamp(champDe("module2", "participants_nb"), module("module2"), "FCFA")).toBe("Ex. 1");
    const calcule: DefinitionChamp = { cle: "indice", libelle: "Indice (auto)", type: "calcule", obligatoire: false, court: true };
    expect(texteAide(calcule, { ...m1, champs: [calcule] }, "FCFA")).toBe("Calcul automatique en temps réel");
  });

  it("builds the label tooltip from the full libelle and the help text", () => {
    expect(infobulleLibelle(champDe("module2", "duree_minutes"), module("module2"), "FCFA")).toBe("Durée (min) — Min");
  });
});

describe("estimated label width", () => {
  it.each([
    ["", 0],
    ["MW#%@", 4.5],
    ["il1.,;:'’|()[] I!", 5.27],
    ["frtj-/", 2.46],
    ["ÉA", 1.32],
    ["mw", 1.52],
    ["aé*", 1.62],
    ["Participants *", 6.6],
    ["Séances / semaine *", 9.55],
    ["Tarif formule (FCFA) *", 10.57],
  ])("%j is %f em", (libelle, largeur) => {
    expect(largeurLibelleEm(libelle)).toBe(largeur);
  });
});
