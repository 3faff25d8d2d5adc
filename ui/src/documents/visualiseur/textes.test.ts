import { expect, it } from "vitest";
import { PROFIL_STRUCTURE_DEFAUT } from "../../data";
import type { ContenuDocument } from "../types";
import { dateFeuille, ligneEtat } from "./textes";

const base: ContenuDocument = { titre: "T", dateDocument: "", structure: PROFIL_STRUCTURE_DEFAUT, entetes: [], lignes: [], signable: false };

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
