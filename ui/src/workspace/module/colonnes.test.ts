import { describe, expect, it } from "vitest";
import { moduleParId, type DefinitionChamp, type DefinitionModule } from "../../data";
import { alignementBureau, champ, colonnesTelephone, enteteCourt } from "./colonnes";

function module(id: string): DefinitionModule {
  const m = moduleParId(id);
  if (!m) throw new Error(id);
  return m;
}

describe("liste téléphone", () => {
  it.each([
    ["module1", [["code_abonne", "Réf."], ["nom_client", "Nom"], ["montant_attendu", "Tarif"]]],
    ["module2", [["code_cours", "Réf."], ["date_cours", "Date"], ["statut", "Statut"]]],
    ["module3", [["code_suivi", "Réf."], ["date_bilan", "Date"], ["statut", "Statut"]]],
    ["module4", [["code_appareil", "Code machine"], ["cout_maintenance", "Coût"], ["statut", "Statut"]]],
    ["module5", [["numero_ticket", "Réf."], ["montant_mvt", "Montant"], ["statut", "Statut"]]],
  ])("%s montre ses trois colonnes sous des en-têtes courts", (id, attendu) => {
    const m = module(id);
    expect(colonnesTelephone(m).map((cle) => [cle, enteteCourt(champ(m, cle))])).toEqual(attendu);
  });

  it("ajoute la colonne montant quand les autres colonnes manquent", () => {
    const m = module("module1");
    const etroit = { ...m, colonnes: ["code_abonne", "montant_verse"] };
    expect(colonnesTelephone(etroit)).toEqual(["code_abonne", "montant_verse"]);
  });

  const texte = (libelle: string, type: DefinitionChamp["type"] = "texte"): DefinitionChamp => ({
    cle: "x",
    libelle,
    type,
    obligatoire: false,
    court: false,
  });
  it.each([
    [texte("Numéro de facture"), "Réf."],
    [texte("REFERENCE client"), "Réf."],
    [texte("Date pesée/bilan"), "Date"],
    [texte("Total à payer"), "Montant"],
    [texte("Cout unitaire"), "Coût"],
    [texte("Valeur estimée"), "Prix"],
    [texte("Poids mesuré (kg)"), "Poids mesuré"],
    [texte("Appareil ou lot poids"), "Appareil"],
    [texte("Vu au dernier contrôle"), "Vu au dernier contrôle"],
    [texte("Avis", "statut"), "Statut"],
  ])("en-tête court de %j : %j", (definition, attendu) => {
    expect(enteteCourt(definition)).toBe(attendu);
  });
});

describe("alignement par défaut", () => {
  it.each([
    ["module1", "code_abonne", "centre"],
    ["module1", "nom_client", "gauche"],
    ["module1", "date_echeance", "centre"],
    ["module1", "montant_attendu", "droite"],
    ["module2", "participants_nb", "droite"],
    ["module5", "numero_ticket", "centre"],
    ["module5", "statut", "centre"],
  ])("%s %s : bureau %s", (id, cle, bureau) => {
    expect(alignementBureau(champ(module(id), cle))).toBe(bureau);
  });
});
