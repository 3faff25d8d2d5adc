import { describe, expect, it } from "vitest";
import { moduleParId, type DefinitionModule } from "../../data";
import { estMontantInhabituel, plageHabituelle, premierMontantInhabituel } from "./montantsInhabituels";

const CAISSE = moduleParId("module5") as DefinitionModule;
const ABONNEMENTS = moduleParId("module1") as DefinitionModule;

/** Records of one amount field, the first one changed last. */
function operations(...montants: unknown[]) {
  return montants.map((montant, rang) => ({
    montant_mvt: montant,
    modifie_le: new Date(Date.UTC(2026, 11, 14) - rang * 60_000).toISOString(),
  }));
}

describe("the usual range of an amount field", () => {
  const anciennes = operations(...Array.from({ length: 100 }, () => 5000), 900_000);
  it.each<[string, ReturnType<typeof operations>, number]>([
    ["no record", [], 1_000_000],
    ["only empty, zero or unreadable amounts", operations("", 0, "gratuit", null), 1_000_000],
    ["the largest amount", operations(15000, 25000, "3 500"), 25000],
    ["only the last 100 amounts count", anciennes, 5000],
    ["empty amounts do not push older ones out", [...operations(...Array.from({ length: 100 }, () => "")), ...operations(40000)], 40000],
  ])("%s", (_cas, enregistrements, plage) => {
    expect(plageHabituelle(enregistrements, "montant_mvt")).toBe(plage);
  });

  it("reads the latest changes whatever the order given", () => {
    const melangees = [...anciennes].reverse();
    expect(plageHabituelle(melangees, "montant_mvt")).toBe(5000);
  });
});

describe("an unusual amount", () => {
  it.each<[number, number, boolean]>([
    [250_000, 25_000, false],
    [250_001, 25_000, true],
    [10_000_000, 1_000_000, false],
    [50_015_000, 1_000_000, true],
    [15_000, 1_000_000, false],
  ])("%d against a range of %d: %s", (montant, plage, inhabituel) => {
    expect(estMontantInhabituel(montant, plage)).toBe(inhabituel);
  });

  const caisse = operations(15000, 25000, 4500);
  it.each<[string, Record<string, unknown>, Record<string, number>, { cle: string; montant: number } | null]>([
    ["a usual amount", { montant_mvt: 15000 }, {}, null],
    ["the leftover digits before a typed amount", { montant_mvt: "50 015 000" }, {}, { cle: "montant_mvt", montant: 50_015_000 }],
    ["already confirmed at that value", { montant_mvt: 50_015_000 }, { montant_mvt: 50_015_000 }, null],
    ["confirmed at another value", { montant_mvt: 60_000_000 }, { montant_mvt: 50_015_000 }, { cle: "montant_mvt", montant: 60_000_000 }],
    ["not a number yet", { montant_mvt: "1O000" }, {}, null],
  ])("%s", (_cas, valeurs, confirmes, attendu) => {
    expect(premierMontantInhabituel(CAISSE, valeurs, caisse, confirmes)).toEqual(attendu);
  });

  it("questions each money field against its own history, in field order, and leaves computed fields alone", () => {
    const abonnes = [{ montant_attendu: 15000, montant_verse: 10000, modifie_le: "2026-12-01T10:00:00.000Z" }];
    const valeurs = { montant_attendu: 200_000, montant_verse: 150_000, reste_a_payer: 50_000 };
    expect(premierMontantInhabituel(ABONNEMENTS, valeurs, abonnes, {})).toEqual({ cle: "montant_attendu", montant: 200_000 });
    expect(premierMontantInhabituel(ABONNEMENTS, valeurs, abonnes, { montant_attendu: 200_000 })).toEqual({ cle: "montant_verse", montant: 150_000 });
  });
});
