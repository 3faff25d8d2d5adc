import { describe, expect, it } from "vitest";
import { creerNormaliseurValeurs, normaliser, texteRecherche } from "./recherche";

describe("texte de recherche", () => {
  it.each([
    [{ statut: "100 % Opérationnel", id: "A-1" }],
    [{ nom: "  Élodie ", ville: "Pointe-Noire", n: 12, vrai: true, rien: null, absent: undefined }],
    [{ decompose: "e\u0301te\u0301", suite: "\u0301accent seul", fin: "ÇA  " }],
    [{ vide: "", zero: 0 }],
  ])("vaut le texte joint puis normalisé : %j", (enregistrement) => {
    const joint = Object.values(enregistrement)
      .map((v) => (v === undefined || v === null ? "" : String(v)))
      .join(" ");
    expect(texteRecherche(enregistrement)).toBe(normaliser(joint));
  });

  it("un même normaliseur sert plusieurs fiches sans mélanger leurs valeurs", () => {
    const normaliserValeur = creerNormaliseurValeurs();
    expect(texteRecherche({ a: "Réglée", b: "Espèces" }, normaliserValeur)).toBe("reglee especes");
    expect(texteRecherche({ a: "Espèces", b: "REGLEE" }, normaliserValeur)).toBe("especes reglee");
  });
});
