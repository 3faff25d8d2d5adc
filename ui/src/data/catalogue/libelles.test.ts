import { describe, expect, it } from "vitest";
import { moduleParId } from "./catalogue";
import { libelleFormulaire, libelleRaccourci } from "./libelles";
import type { DefinitionChamp, DefinitionModule } from "./types";

function module(id: string): DefinitionModule {
  const trouve = moduleParId(id);
  if (!trouve) throw new Error(id);
  return trouve;
}

describe("rewrite rules", () => {
  it.each([
    ["Prix (FCFA)", "Prix"],
    ["Caution (XAF) versée", "Caution versée"],
    ["Poids (en kilogrammes)", "Poids"],
    ["Durée (min)", "Durée (min)"],
    ["Numéro de la facture", "N° facture"],
    ["Numéro d'ordre", "N° ordre"],
    ["Numéro du dossier", "N° dossier"],
    ["Numéro client", "N° client"],
    ["Référence du contrat", "Réf. contrat"],
    ["Référence de la pièce", "Réf. pièce"],
    ["Quantité totale livrée", "Qté livrée"],
    ["Quantité", "Qté"],
    ["Nombre total de places", "Nb places"],
    ["Nombre de séances", "Nb séances"],
    ["Nombre d'unités", "Nombre d'unités"],
    ["Montant total dû", "Total dû"],
    ["Frais de dossier /", "Frais de dossier"],
    ["Pièces & ", "Pièces"],
    ["Contact pour", "Contact"],
    ["Matériel et", "Matériel"],
    ["ville de résidence", "Ville de résidence"],
    ["État sellerie, câbles & moteurs", "État sellerie"],
    ["Ambiance, matériel utilisé & retours", "Ambiance, matériel utilisé & retours"],
    ["Horaires du matin, du soir et du week-end", "Horaires du matin"],
    ["Entretien des appareils cardio et des bancs", "Entretien des appareils cardio"],
    ["Tapis et haltères de la salle principale B", "Tapis et haltères de la salle principale B"],
  ])("%s becomes %s", (libelle, attendu) => {
    expect(libelleRaccourci(libelle, "FCFA")).toBe(attendu);
  });

  const champ = (cle: string, libelle: string, type: DefinitionChamp["type"] = "texte"): DefinitionChamp => ({
    cle,
    libelle,
    type,
    obligatoire: false,
    court: false,
  });
  const fictif = (champs: DefinitionChamp[]): DefinitionModule => ({ ...module("module1"), champs });

  it("falls back to the full libelle for both fields whose labels collide, ignoring case", () => {
    const definition = fictif([
      champ("a", "Numéro de la carte"),
      champ("b", "N° carte"),
      champ("c", "Date (de la dernière visite)"),
    ]);
    const [a, b, c] = definition.champs as [DefinitionChamp, DefinitionChamp, DefinitionChamp];
    expect(libelleFormulaire(a, definition, "FCFA")).toBe("Numéro de la carte");
    expect(libelleFormulaire(b, definition, "FCFA")).toBe("N° carte");
    expect(libelleFormulaire(c, definition, "FCFA")).toBe("Date");
  });
});
