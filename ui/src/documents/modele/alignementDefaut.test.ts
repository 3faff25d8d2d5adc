import { describe, expect, it } from "vitest";
import { alignementParDefaut } from "./alignementDefaut";

describe("default horizontal alignment", () => {
  it.each([
    ["montant_verse", "montant", "right"],
    ["poids_kg", "entier", "right"],
    ["taux_remise", "decimal", "right"],
    ["reste_a_payer", "calcule", "right"],
    ["indice_calcule", "calcule", "left"],
    ["prix_unitaire", "texte", "right"],
    ["nb_places", "texte", "left"],
    ["date_echeance", "date", "center"],
    ["statut", "statut", "center"],
    ["code_abonne", "texte", "center"],
    ["  Reference_client", "texte", "center"],
    ["id", undefined, "center"],
    ["identite_client", "texte", "left"],
    ["derniere_date_vue", "texte", "center"],
    ["etat_sellerie", "select", "center"],
    ["nom_client", "texte", "left"],
    ["observations", "textarea", "left"],
  ])("%s (%s) → %s", (cle, type, attendu) => {
    expect(alignementParDefaut(cle, type)).toBe(attendu);
  });
});
