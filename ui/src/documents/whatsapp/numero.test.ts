import { describe, expect, it } from "vitest";
import { numeroInternational } from "./numero";

describe("WhatsApp recipient number", () => {
  it.each([
    // Local numbers take the organisation's country code; Congo keeps its leading 0.
    ["06 612 48 30", "CG", "242066124830"],
    [" 05-537-21-94 ", "CG", "242055372194"],
    ["07 07 12 34 56", "CI", "2250707123456"],
    // Where the leading 0 is only dialled at home, it goes.
    ["081 234 5678", "CD", "243812345678"],
    ["077 123 45 67", "SN", "221771234567"],
    ["77 123 45 67", "SN", "221771234567"],
    ["6 71 23 45 67", "CM", "237671234567"],
    // Already international.
    ["+242 06 612 48 30", "SN", "242066124830"],
    ["+221 77 123 45 67", "CG", "221771234567"],
    ["00242 06 612 48 30", "CD", "242066124830"],
    ["00 221 77 123 45 67", "CG", "221771234567"],
    ["+33 (0)6 12 34 56 78", "CG", "33612345678"],
    ["242066124830", "CM", "242066124830"],
    // An unknown country reads as the Republic of the Congo.
    ["06 612 48 30", "", "242066124830"],
    // Nothing usable.
    ["", "CG", ""],
    ["   ", "CG", ""],
    ["pas de numéro", "CG", ""],
    ["+242 ", "CG", ""],
    ["+242", "SN", ""],
    ["12 34", "CG", ""],
    ["0", "CD", ""],
    ["+242 06 612 48 30 / 05 537 21 94", "CG", ""],
    ["٠٦٦١٢٤٨٣٠", "CG", ""],
  ])("%j in %j gives %j", (saisi, paysCode, attendu) => {
    expect(numeroInternational(saisi, paysCode)).toBe(attendu);
  });
});
