import { describe, expect, it } from "vitest";
import { aujourdhui, cleTriDate, isoVersAffichage, masquerDate, validerDate, validerDateEnCours } from "./dates";

const FORMAT = "Format attendu : JJ/MM/AAAA (ex. 20/11/2026).";
const MOIS = "Le mois doit être compris entre 01 et 12.";
const ANNEE = "L'année doit être comprise entre 1900 et 2100.";
const JOUR = "Le jour doit être compris entre 01 et 31.";

describe("validerDate", () => {
  it.each([
    ["29/02/2028", "2028-02-29"],
    [" 20/11/2026 ", "2026-11-20"],
    ["01/01/1900", "1900-01-01"],
    ["31/12/2100", "2100-12-31"],
    ["29/02/2000", "2000-02-29"],
  ])("%j est valide (%s)", (texte, iso) => {
    expect(validerDate(texte)).toEqual({ ok: true, iso });
  });

  it.each([
    ["29/02/2026", "La date 29/02/2026 n'existe pas dans le calendrier."],
    ["31/04/2026", "La date 31/04/2026 n'existe pas dans le calendrier."],
    ["00/05/2026", "La date 00/05/2026 n'existe pas dans le calendrier."],
    ["29/02/1900", "La date 29/02/1900 n'existe pas dans le calendrier."],
    [" 32/01/2026", "La date 32/01/2026 n'existe pas dans le calendrier."],
    ["20/11/1899", ANNEE],
    ["20/11/2101", ANNEE],
    ["20/13/2026", MOIS],
    ["20/13/1899", MOIS],
    ["20/00/2026", MOIS],
    ["20-11-2026", FORMAT],
    ["2/11/2026", FORMAT],
    ["20/11/26", FORMAT],
    ["", FORMAT],
    ["２０/11/2026", FORMAT],
  ])("%j est refusée", (texte, message) => {
    expect(validerDate(texte)).toEqual({ ok: false, message });
  });
});

describe("validerDateEnCours", () => {
  it.each([
    ["", true, { ok: false, message: "La date est obligatoire (format JJ/MM/AAAA)." }],
    ["   ", false, { ok: true }],
    ["2", true, { ok: true }],
    ["32", true, { ok: false, message: JOUR }],
    ["00", true, { ok: false, message: JOUR }],
    ["31/1", true, { ok: true }],
    ["31/13", true, { ok: false, message: MOIS }],
    ["20/11/202", true, { ok: true }],
    ["20/11/2026", true, { ok: true }],
    ["31/04/2026", true, { ok: false, message: "La date 31/04/2026 n'existe pas dans le calendrier." }],
    ["20/11/1899", true, { ok: false, message: ANNEE }],
  ])("%j (obligatoire %s)", (texte, obligatoire, attendu) => {
    expect(validerDateEnCours(texte, obligatoire)).toEqual(attendu);
  });
});

describe("masquerDate", () => {
  it.each([
    ["20112026", "20/11/2026"],
    ["2026-11-20", "20/11/2026"],
    ["2026-11-20T10:00:00Z", "20/11/2026"],
    ["2", "2"],
    ["20", "20"],
    ["201", "20/1"],
    ["2011", "20/11"],
    ["20112", "20/11/2"],
    ["2011202699", "20/11/2026"],
    ["20/11/2026", "20/11/2026"],
    ["ab", ""],
  ])("%j s'affiche %j", (saisie, affiche) => {
    expect(masquerDate(saisie)).toBe(affiche);
  });
});

describe("conversions et tri", () => {
  it.each([
    ["2026-11-20", "20/11/2026"],
    ["2026-11-20T21:56:45.113Z", "20/11/2026"],
    ["20/11/2026", "20/11/2026"],
    ["bientôt", "bientôt"],
  ])("isoVersAffichage(%j) = %j", (texte, attendu) => {
    expect(isoVersAffichage(texte)).toBe(attendu);
  });

  it("trie les dates affichées dans l'ordre du calendrier et le reste comme du texte", () => {
    expect(cleTriDate("09/12/2026")).toBe("2026-12-09");
    expect(cleTriDate(" 09/12/2026")).toBe(" 09/12/2026");
    expect(cleTriDate(undefined)).toBe("");
    const tries = ["31/12/2025", "01/01/2026", "15/06/2025"].sort((a, b) => (cleTriDate(a) < cleTriDate(b) ? -1 : 1));
    expect(tries).toEqual(["15/06/2025", "31/12/2025", "01/01/2026"]);
  });

  it("donne la date du jour locale", () => {
    expect(aujourdhui(new Date(2026, 0, 5, 23, 59))).toBe("05/01/2026");
  });
});
