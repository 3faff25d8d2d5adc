import { describe, expect, it } from "vitest";
import { PROFIL_STRUCTURE_DEFAUT } from "../../data";
import type { ContenuDocument, Orientation } from "../types";
import { dateFeuille, ligneEtat, sousTitreFeuille } from "./textes";

const base: ContenuDocument = { titre: "T", dateDocument: "", structure: PROFIL_STRUCTURE_DEFAUT, entetes: [], lignes: [], signable: false };

describe("sheet subtitle", () => {
  it.each<[string, Partial<ContenuDocument>, Orientation, string]>([
    ["its own subtitle", { sousTitre: "Caisse — Document officiel" }, "portrait", "Caisse — Document officiel"],
    ["portrait without a table", {}, "portrait", "Format Portrait (A4 vertical) (210 × 297 mm)"],
    ["landscape with a table", { entetes: ["a", "b", "c"] }, "landscape", "Format Paysage (A4 horizontal) (297 × 210 mm) · 3 colonnes"],
  ])("%s", (_, extra, orientation, attendu) => {
    expect(sousTitreFeuille({ ...base, ...extra }, orientation)).toBe(attendu);
  });
});

it("an empty date shows today", () => {
  expect(dateFeuille({ ...base, dateDocument: " " }, new Date(2025, 2, 9))).toBe("09/03/2025");
  expect(dateFeuille({ ...base, dateDocument: "01/01/2024" }, new Date(2025, 2, 9))).toBe("01/01/2024");
});

it.each([
  ["Enregistrement du PDF A4 Portrait…", "PDF enregistré.", "Enregistrement du PDF A4 Portrait…"],
  ["", "PDF enregistré.", "PDF enregistré."],
  ["", undefined, ""],
])("status line of %j over %j", (propre, appelant, attendu) => {
  expect(ligneEtat(propre, appelant)).toBe(attendu);
});
