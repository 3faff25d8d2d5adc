import { describe, expect, it } from "vitest";
import { montantEnLettres, nombreEnLettres } from "./lettres";

describe("nombreEnLettres", () => {
  it.each([
    [0, "zéro"],
    [1, "un"],
    [16, "seize"],
    [17, "dix-sept"],
    [21, "vingt et un"],
    [22, "vingt-deux"],
    [61, "soixante et un"],
    [70, "soixante-dix"],
    [71, "soixante et onze"],
    [72, "soixante-douze"],
    [80, "quatre-vingts"],
    [81, "quatre-vingt-un"],
    [90, "quatre-vingt-dix"],
    [91, "quatre-vingt-onze"],
    [99, "quatre-vingt-dix-neuf"],
    [100, "cent"],
    [101, "cent un"],
    [180, "cent quatre-vingts"],
    [200, "deux cents"],
    [201, "deux cent un"],
    [1000, "mille"],
    [1001, "mille un"],
    [80000, "quatre-vingt mille"],
    [80080, "quatre-vingt mille quatre-vingts"],
    [100000, "cent mille"],
    [200000, "deux cent mille"],
    [999999, "neuf cent quatre-vingt-dix-neuf mille neuf cent quatre-vingt-dix-neuf"],
    [1000000, "un million"],
    [2000000, "deux millions"],
    [80000000, "quatre-vingts millions"],
    [1000000000, "un milliard"],
    [2000001000, "deux milliards mille"],
    [999999999999, "neuf cent quatre-vingt-dix-neuf milliards neuf cent quatre-vingt-dix-neuf millions neuf cent quatre-vingt-dix-neuf mille neuf cent quatre-vingt-dix-neuf"],
    [1e12, "mille milliards"],
    [-15, "moins quinze"],
  ])("%d → %j", (n, mots) => {
    expect(nombreEnLettres(n)).toBe(mots);
  });
});

describe("montantEnLettres", () => {
  it.each<[unknown, string | undefined, string]>([
    [13500, undefined, "Treize mille cinq cents francs CFA"],
    [1, undefined, "Un franc CFA"],
    [0, undefined, "Zéro franc CFA"],
    [-1, undefined, "Moins un franc CFA"],
    [-15, "FCFA", "Moins quinze francs CFA"],
    [2000, "CDF", "Deux mille francs congolais"],
    [1, "cdf", "Un franc congolais"],
    [71, "EUR", "Soixante et onze euros"],
    [80, "€", "Quatre-vingts euros"],
    [1000000, "USD", "Un million dollars américains"],
    [1, "$", "Un dollar américain"],
    [999999, undefined, "Neuf cent quatre-vingt-dix-neuf mille neuf cent quatre-vingt-dix-neuf francs CFA"],
    [1e9, "XOF", "Un milliard francs CFA"],
    [1.5, undefined, "Deux francs CFA"],
    [-2.5, undefined, "Moins deux francs CFA"],
    ["abc", undefined, "Zéro franc CFA"],
  ])("%j %s → %j", (montant, devise, attendu) => {
    expect(montantEnLettres(montant, devise)).toBe(attendu);
  });
});
