import { describe, expect, it } from "vitest";
import { correspond, creerNormaliseurValeurs, normaliser, preparerRequete, restreint, texteRecherche } from "./recherche";

describe("texte de recherche", () => {
  it.each([
    [{ statut: "100 % Opérationnel", id: "A-1" }],
    [{ nom: "  Élodie ", ville: "Pointe-Noire", n: 12, vrai: true, rien: null, absent: undefined }],
    [{ decompose: "e\u0301te\u0301", suite: "\u0301accent seul", fin: "ÇA  " }],
    [{ vide: "", zero: 0 }],
    [{ montant: "15 000", annee: "2026", telephone: "066123456", echeance: "31/12/2026" }],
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

  it("ajoute les seuls chiffres d'un numéro espacé, à la fin", () => {
    expect(texteRecherche({ nom: "Awa", tel: "+242 06 612-34.56", fixe: "(22) 281 00 00" })).toBe(
      "awa +242 06 612-34.56 (22) 281 00 00 242066123456 222810000",
    );
  });
});

const CLARISSE = { id: "1186a34d-b095-4db0-9c1e-5f00aa11bb22", nom_client: "Mme Clarisse Mbemba", telephone_client: "066123456", statut: "Actif à jour" };
const GRACE = { id: "ex-module1-2", nom_client: "Mme Grâce Nkounkou", telephone_client: "+242 05 537 21 94", statut: "Expiré", montant_attendu: 150000 };
const AWA = { id: "a3", nom_client: "Awa Ngoma", telephone_client: "06 612 34 57", date_echeance: "12/01/2026", statut: "Suspendu" };
const FICHES = { CLARISSE, GRACE, AWA };

const trouvees = (recherche: string) => {
  const requete = preparerRequete(recherche);
  return Object.entries(FICHES)
    .filter(([, fiche]) => correspond(texteRecherche(fiche), requete))
    .map(([nom]) => nom);
};

describe("recherche dans les fiches", () => {
  it.each([
    ["", ["CLARISSE", "GRACE", "AWA"]],
    ["clar mb", ["CLARISSE"]],
    ["mb clar", ["CLARISSE"]],
    ["MBÉMBA  Clarisse", ["CLARISSE"]],
    ["grace nkou", ["GRACE"]],
    ["mme ngoma", []],
    ["clar ngoma", []],
    ["expire mme", ["GRACE"]],
    // Phone numbers compared by their digits, whatever the spacing on either side.
    ["06 612 34 56", ["CLARISSE"]],
    ["066123456", ["CLARISSE"]],
    ["06.61.23.45.6", ["CLARISSE"]],
    ["0661 23 457", ["AWA"]],
    ["06 612 34", ["CLARISSE", "AWA"]],
    ["clarisse 06 612 34 56", ["CLARISSE"]],
    ["awa 06 612 34 56", []],
    // With the country's code, a number is found stored with or without it.
    ["+242 06 612 34 56", ["CLARISSE"]],
    ["+242066123456", ["CLARISSE"]],
    ["00242 06 612 34 57", ["AWA"]],
    ["05 537 21 94", ["GRACE"]],
    ["0553721 94", ["GRACE"]],
    ["+242 05 537 21 94", ["GRACE"]],
    ["+33 6 12 34 56 78", []],
    // Short runs of figures stay words, in any order, as a day and a year or an amount.
    ["2026 12", ["AWA"]],
    ["150 000", ["GRACE"]],
    ["12/01/2026", ["AWA"]],
    // Ids and other metadata are searched too.
    ["1186a34d", ["CLARISSE"]],
    ["ex-module1", ["GRACE"]],
  ])("%j trouve %j", (recherche, attendues) => {
    expect(trouvees(recherche)).toEqual(attendues);
  });
});

describe("recherche qui se resserre", () => {
  const frappes = (texte: string) => Array.from({ length: texte.length + 1 }, (_, n) => texte.slice(0, n));

  it.each([
    ["clar mb", 1],
    ["mb clar", 1],
    ["06 612 34 56", 1],
    ["clarisse 0661", 1],
    // Once the country's code is typed, the national number is looked for too: one more reading.
    ["+242 06 612 34 56", 7],
    ["00242 05 537", 8],
  ])("chaque lettre tapée de %j ne garde que des fiches déjà trouvées (dès la %ie)", (texte, premiere) => {
    const pas = frappes(texte);
    for (let k = premiere; k < pas.length; k++) {
      const avant = preparerRequete(pas[k - 1]!);
      const apres = preparerRequete(pas[k]!);
      expect(restreint(avant, apres), `${pas[k - 1]} → ${pas[k]}`).toBe(true);
    }
  });

  it.each([
    ["clar mb", "clar"],
    ["06-61 23 4", "06-61 23 45"],
    ["+242", "+242 0"],
    ["ngoma", "ngom"],
    ["clar", "mb"],
  ])("%j puis %j oblige à tout relire", (avant, apres) => {
    expect(restreint(preparerRequete(avant), preparerRequete(apres))).toBe(false);
  });
});
