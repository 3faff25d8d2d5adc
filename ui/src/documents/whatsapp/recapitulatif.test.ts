import { describe, expect, it } from "vitest";
import { CATALOGUE, moduleParId, type DefinitionModule } from "../../data";
import { recapitulatifWhatsApp } from "./recapitulatif";

describe("WhatsApp summary", () => {
  it("lists every amount of module 1, even empty, and only the other fields that hold a value", () => {
    const texte = recapitulatifWhatsApp(
      moduleParId("module1") as DefinitionModule,
      { id: "a1", code_abonne: "ABO-2026-4817", nom_client: " Mme Nkounkou ", telephone_client: "", montant_attendu: 15000, montant_verse: "", reste_a_payer: "", statut: "Actif à jour", observations: "  " },
      "Salle Atlas",
      "FCFA",
    );
    expect(texte).toBe(
      [
        "*Salle Atlas — Abonnement client*",
        "- N° carte abonné : ABO-2026-4817",
        "- Nom de l'adhérent : Mme Nkounkou",
        "- Tarif formule : 15\u00A0000 FCFA",
        "- Montant payé : 0 FCFA",
        "- Reste à solder : 0 FCFA",
        "- Statut : Actif à jour",
      ].join("\n"),
    );
  });

  it("drops the parenthesised part of a label", () => {
    const texte = recapitulatifWhatsApp(moduleParId("module3") as DefinitionModule, { poids_kg: 79 }, "Salle Atlas", "CDF");
    expect(texte.split("\n").slice(1)).toEqual(["- Poids mesuré : 79"]);
  });

  it.each(CATALOGUE.map((module) => [module.nom, module] as const))("leaves the staff's notes out of a %s record sent to a member", (_nom, module) => {
    const fiche = module.exemples[0]!;
    const texte = recapitulatifWhatsApp(module, fiche, "Salle Atlas", "FCFA");
    const notes = module.champs.filter((c) => c.type === "textarea");
    expect(notes.map((c) => c.cle)).toEqual(["observations"]);
    expect(String(fiche["observations"]).trim()).not.toBe("");
    expect(texte).not.toContain(String(fiche["observations"]));
    expect(texte).not.toContain(notes[0]!.libelle);
    expect(texte).toBe(recapitulatifWhatsApp(module, { ...fiche, observations: "" }, "Salle Atlas", "FCFA"));
  });
});
