import { describe, expect, it } from "vitest";
import { moduleParId, type DefinitionModule } from "../../data";
import { disposerFiche, titreFiche, versionFiche } from "./fiche";

function module(id: string): DefinitionModule {
  const m = moduleParId(id);
  if (!m) throw new Error(id);
  return m;
}

const ABONNEMENTS = module("module1");
const CAISSE = module("module5");
const rangs = (m: DefinitionModule, valeurs: Record<string, unknown>) =>
  disposerFiche(m, valeurs, "FCFA").map((e) => `${e.champ.cle}${e.plein ? "*" : ""}`);

describe("fiche détaillée", () => {
  it("apparie les valeurs courtes et met les longues et les notes sur une ligne entière", () => {
    expect(
      rangs(ABONNEMENTS, {
        code_abonne: "ABO-2026-0001",
        date_debut: "01/12/2026",
        nom_client: "Mme Clarisse Mboungou-Louzolo",
        telephone_client: "+242 06 555 12 34",
        formule_gym: "Mensuel Muscu + Cardio",
        date_echeance: "31/12/2026",
        montant_attendu: 15000,
        montant_verse: 15000,
        reste_a_payer: 0,
        statut: "Actif à jour",
        observations: "",
      }),
    ).toEqual([
      "code_abonne", "date_debut",
      "nom_client*",
      "telephone_client", "formule_gym",
      "date_echeance", "montant_attendu",
      "montant_verse", "reste_a_payer",
      "statut*",
      "observations*",
    ]);
  });

  it("élargit une valeur courte restée seule avant une ligne entière", () => {
    expect(
      rangs(CAISSE, {
        numero_ticket: "CAI-2026-0001",
        date_operation: "30/11/2026",
        type_mouvement: "Entrée (Recette salle)",
        rubrique_caisse: "Électricité, Loyer & Coachs",
        client_ou_tiers: "Frigo",
        montant_mvt: 500,
        mode_paiement: "Espèces",
        statut: "Réglée",
      }),
    ).toEqual([
      "numero_ticket", "date_operation",
      "type_mouvement*",
      "rubrique_caisse*",
      "client_ou_tiers", "montant_mvt",
      "mode_paiement", "statut",
      "observations*",
    ]);
  });

  it("titre la fiche avec la première colonne, sinon le début de l'identifiant", () => {
    expect(titreFiche(ABONNEMENTS, { id: "x", code_abonne: "FIT-ABO-001" })).toBe("Fiche Abonnement client — FIT-ABO-001");
    expect(titreFiche(ABONNEMENTS, { id: "0f1e2d3c-aaaa-4bbb-8ccc-123456789abc", code_abonne: " " })).toBe(
      "Fiche Abonnement client — 0f1e2d3c",
    );
    expect(versionFiche({ version_enregistrement: 2 })).toBe("Version 2");
  });
});
