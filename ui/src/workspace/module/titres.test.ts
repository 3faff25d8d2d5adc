import { describe, expect, it } from "vitest";
import { moduleParId } from "../../data";
import { titreBarreFormulaire, titreVue } from "./titres";

const MACHINES = moduleParId("module4")!;

describe("titres des vues", () => {
  it.each([
    ["liste", false, "Machines, Haltères & Maintenance"],
    ["fiche", false, "Fiche — Équipement de salle"],
    ["formulaire", false, "Nouveau — Équipement de salle"],
    ["formulaire", true, "Modifier — Équipement de salle"],
  ] as const)("%s (édition %s) : %s", (vue, enEdition, titre) => {
    expect(titreVue(MACHINES, vue, enEdition)).toBe(titre);
  });

  it("titre la barre du formulaire", () => {
    expect(titreBarreFormulaire(MACHINES, false)).toBe("Nouveau · Équipement de salle");
    expect(titreBarreFormulaire(MACHINES, true)).toBe("Modifier · Équipement de salle");
  });
});
