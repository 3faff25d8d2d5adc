import { describe, expect, it } from "vitest";
import { formatMontant } from "./argent";
import { afficherSaisieNombre, formatNombre, lireNombre, lireSaisieNombre } from "./nombres";

const NB = "\u00A0";
const FINE = "\u202F";

describe("formatMontant", () => {
  it.each<[unknown, string | undefined, string]>([
    [15000, undefined, `15${NB}000 FCFA`],
    [-500, undefined, "-500 FCFA"],
    [0, undefined, "0 FCFA"],
    [1, undefined, "1 FCFA"],
    [999999, undefined, `999${NB}999 FCFA`],
    [1e9, undefined, `1${NB}000${NB}000${NB}000 FCFA`],
    [-1234567, undefined, `-1${NB}234${NB}567 FCFA`],
    [1234567.5, "FCFA", `1${NB}234${NB}568 FCFA`],
    [2.5, undefined, "3 FCFA"],
    [-2.5, undefined, "-2 FCFA"],
    [-0.4, undefined, "0 FCFA"],
    ["12000", "CDF", `12${NB}000 CDF`],
    ["abc", undefined, "0 FCFA"],
    [undefined, undefined, "0 FCFA"],
    [Number.NaN, undefined, "0 FCFA"],
    [1e21, "EUR", `1${NB}000${NB}000${NB}000${NB}000${NB}000${NB}000${NB}000 EUR`],
  ])("%j (%s) → %j", (valeur, devise, attendu) => {
    expect(formatMontant(valeur, devise)).toBe(attendu);
  });
});

describe("saisie des nombres", () => {
  it.each<[string, number | "" | null]>([
    // Thousands grouped by a blank, a point or a comma before exactly three digits.
    ["15 000", 15000],
    [`1${FINE}234${NB}567`, 1234567],
    ["15.000", 15000],
    ["1.500.000", 1500000],
    ["1,500", 1500],
    // A final point or comma before one or two digits is the decimal mark.
    ["15 000,00", 15000],
    ["72,5", 72.5],
    ["1,5", 1.5],
    ["1.5", 1.5],
    ["1.50", 1.5],
    ["1.234,56", 1234.56],
    ["-42", -42],
    ["-500", -500],
    ["0", 0],
    ["-0", 0],
    // Empty, or not begun.
    ["", ""],
    ["  ", ""],
    ["-", ""],
    // Slips: never another number.
    ["1O000", null],
    ["abc", null],
    ["12-3", null],
    ["1-2", null],
    ["500-", null],
    ["--5", null],
    ["1,2345", null],
    ["1.5000", null],
    ["1,,5", null],
    ["72,", null],
    [",5", null],
    ["+5", null],
  ])("lit %j comme %j", (saisie, attendu) => {
    expect(lireSaisieNombre(saisie)).toBe(attendu);
  });

  it.each<[number, string]>([
    [15000, `15${FINE}000`],
    [72.5, "72,5"],
    [1.05, "1,05"],
    [1234567.891, `1${FINE}234${FINE}567,89`],
    [-1500, `-1${FINE}500`],
    [-0.001, "0"],
    [0, "0"],
  ])("formatNombre(%j) = %j", (nombre, attendu) => {
    expect(formatNombre(nombre)).toBe(attendu);
  });

  it.each<[unknown, boolean, string]>([
    ["", false, ""],
    [undefined, false, ""],
    [1234567, false, `1${FINE}234${FINE}567`],
    [-1234.9, false, `-1${FINE}234`],
    [-0.5, false, "0"],
    [999, false, "999"],
    ["abc", false, "abc"],
    [1234567, true, "1234567"],
  ])("affiche %j (focus %s) comme %j", (valeur, focus, attendu) => {
    expect(afficherSaisieNombre(valeur, focus)).toBe(attendu);
  });

  it.each<[unknown, boolean, string]>([
    [72.5, false, "72,5"],
    [72, false, "72"],
    [1234.56, false, `1${FINE}234,6`],
    [72.5, true, "72.5"],
  ])("à une décimale, affiche %j (focus %s) comme %j", (valeur, focus, attendu) => {
    expect(afficherSaisieNombre(valeur, focus, 1)).toBe(attendu);
  });

  it.each<[unknown, number | null]>([
    [15000, 15000],
    ["15 000", 15000],
    ["12,5", 12.5],
    ["", null],
    [null, null],
    ["douze", null],
    [Number.POSITIVE_INFINITY, null],
  ])("lireNombre(%j) = %j", (valeur, attendu) => {
    expect(lireNombre(valeur)).toBe(attendu);
  });
});
