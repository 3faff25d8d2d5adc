import { describe, expect, it } from "vitest";
import { droitsDe } from "../../../access";
import { ECRANS } from "./ecrans";
import { entreesLaterales, sectionsTiroirModules, sectionsTiroirPlus } from "./menus";

const libelles = (role: string, collaborateur = false) => {
  const contexte = { droits: droitsDe(role), collaborateur };
  return {
    laterale: entreesLaterales(contexte).map((e) => e.libelle),
    modules: sectionsTiroirModules(contexte).flatMap((s) => s.entrees.map((e) => e.libelle)),
    plus: sectionsTiroirPlus(contexte).flatMap((s) => s.entrees.map((e) => e.libelle)),
  };
};

describe("menu entries by role", () => {
  it("a gestionnaire sees the audit but neither the settings nor the team", () => {
    const { laterale, modules, plus } = libelles("gestionnaire");
    for (const liste of [laterale, modules, plus]) {
      expect(liste).toContain("Audit");
      expect(liste).not.toContain("Paramètres");
      expect(liste).not.toContain("Équipe");
    }
  });

  it("names each screen the same in the side bar, both drawers and the phone's bar", () => {
    const { laterale, modules, plus } = libelles("proprietaire");
    for (const [ecran, nom] of [
      ["accueil", "Accueil"],
      ["equipe", "Équipe"],
      ["journal", "Audit"],
    ] as const) {
      expect(ECRANS[ecran].titreDefaut).toBe(nom);
      for (const liste of [laterale, modules, plus]) expect(liste).toContain(nom);
    }
    for (const ancien of ["Tableau de bord", "Équipe & Wi-Fi", "Journal SHA-256", "Audit SHA-256"]) {
      for (const liste of [laterale, modules, plus]) expect(liste).not.toContain(ancien);
    }
  });

  it.each(["operateur", "lecteur", "inconnu"])("a %s sees none of the three", (role) => {
    for (const liste of Object.values(libelles(role))) {
      for (const cache of ["Paramètres", "Équipe", "Audit"]) {
        expect(liste).not.toContain(cache);
      }
    }
  });

  it("the owner sees every entry, in order", () => {
    expect(libelles("proprietaire").laterale).toEqual([
      "Accueil",
      "Pointage",
      "Relances",
      "Adhérents & Abonnements mensuels",
      "Cours collectifs & Planning Coachs",
      "Programmes & Suivi physique clients",
      "Machines, Haltères & Maintenance",
      "Séances à l'unité, Boissons & Caisse",
      "Équipe",
      "Audit",
      "Formation",
      "Aide",
      "Mises à jour",
      "À propos",
    ]);
    expect(libelles("proprietaire").plus).toEqual([
      "Machines, Haltères & Maintenance",
      "Séances à l'unité, Boissons & Caisse",
      "Accueil",
      "Pointage",
      "Relances",
      "Paramètres",
      "Mises à jour & Nouveautés",
      "Équipe",
      "Audit",
      "Formation",
      "Aide",
      "À propos",
    ]);
  });

  it.each([
    ["proprietaire", false, true],
    ["operateur", true, true],
    ["lecteur", false, false],
    ["lecteur", true, false],
  ])("check-in is offered to a %s (collaborator device: %s) only when the role may write", (role, collaborateur, offert) => {
    for (const liste of Object.values(libelles(role, collaborateur))) expect(liste.includes("Pointage")).toBe(offert);
  });

  it.each([
    ["proprietaire", false],
    ["operateur", true],
    ["lecteur", false],
    ["lecteur", true],
  ])("the follow-up is offered to a %s (collaborator device: %s), in the side bar and both drawers", (role, collaborateur) => {
    for (const liste of Object.values(libelles(role, collaborateur))) expect(liste).toContain("Relances");
  });

  it("a collaborator device has no settings, team, audit or updates entries, even for an owner", () => {
    for (const liste of Object.values(libelles("proprietaire", true))) {
      expect(liste.filter((l) => /Paramètres|Équipe|Audit|Journal|Mises à jour/.test(l))).toEqual([]);
    }
  });
});
