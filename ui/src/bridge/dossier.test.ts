import { describe, expect, it } from "vitest";
import { nomDossierApplication } from "./dossier";

describe("application folder name", () => {
  it.each([
    ["KELDRA Gymora", "KELDRA Gymora"],
    ["Élan Café", "Elan Cafe"],
    ["Ça_va-bien", "Ca_va-bien"],
    ["  Salle/Club\\Pro: 2  ", "SalleClubPro 2"],
    ["Gym–Forme ©", "GymForme"],
    ["!!!", "KELDRA"],
    ["日本", "KELDRA"],
    ["", "KELDRA"],
    ["   ", "KELDRA"],
  ])("%j gives %j", (nom, attendu) => {
    expect(nomDossierApplication(nom)).toBe(attendu);
  });

  it("is computed from the product name by default", () => {
    expect(nomDossierApplication()).toBe("KELDRA Gymora");
  });
});
