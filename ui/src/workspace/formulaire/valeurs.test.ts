import { describe, expect, it } from "vitest";
import { moduleParId, type DefinitionModule } from "../../data";
import { valeursAEnregistrer, valeursDepart, valeursEdition, versionBase } from "./valeurs";

function module(id: string): DefinitionModule {
  const trouve = moduleParId(id);
  if (!trouve) throw new Error(id);
  return trouve;
}

const MAINTENANT = new Date(2026, 2, 9, 10, 0, 0, 567);

describe("values of a new record", () => {
  it("proposes the generated code, today's start and the first formula's end, the first options and a computed zero", () => {
    const valeurs = valeursDepart(module("module1"), null, MAINTENANT);
    expect(valeurs).toMatchObject({
      code_abonne: `ABO-2026-${String(MAINTENANT.getTime()).slice(-4)}`,
      date_debut: "09/03/2026",
      date_echeance: "08/04/2026",
      formule_gym: "Mensuel Muscu + Cardio",
      statut: "Actif à jour",
      nom_client: "",
      montant_attendu: "",
      reste_a_payer: 0,
      observations: "",
    });
    expect(valeurs).not.toHaveProperty("id");
  });

  it("gives today to a date field without generator", () => {
    const m1 = module("module1");
    const sansGenerateur = { ...m1, champs: m1.champs.map(({ auto: _auto, ...champ }) => champ) };
    expect(valeursDepart(sansGenerateur, null, MAINTENANT)["code_abonne"]).toBe("");
    expect(valeursDepart(sansGenerateur, null, MAINTENANT)["date_debut"]).toBe("09/03/2026");
  });

  it.each([
    ["a draft's start and formula", { date_debut: "31/01/2027", formule_gym: "Trimestriel Fidélité" }, "30/04/2027"],
    ["a draft's own end", { date_debut: "31/01/2027", date_echeance: "15/02/2027" }, "15/02/2027"],
    ["a draft's start that is not a date yet", { date_debut: "31/01" }, "09/03/2026"],
  ])("proposes the end from %s", (_cas, brouillon, fin) => {
    expect(valeursDepart(module("module1"), brouillon, MAINTENANT)["date_echeance"]).toBe(fin);
  });

  it("takes the draft's values and falls back to the defaults where the draft is empty", () => {
    const brouillon = { nom_client: "Mme Okemba", montant_attendu: 15000, montant_verse: 10000, statut: "  ", code_abonne: "" };
    const valeurs = valeursDepart(module("module1"), brouillon, MAINTENANT);
    expect(valeurs).toMatchObject({ nom_client: "Mme Okemba", statut: "Actif à jour", reste_a_payer: 5000 });
    expect(valeurs["code_abonne"]).toMatch(/^ABO-2026-\d{4}$/);
  });
});

describe("values of an edited record", () => {
  const enregistrement = {
    id: "b0c1",
    version_enregistrement: 4,
    cree_le: "2026-01-01T00:00:00.000Z",
    code_abonne: "FIT-ABO-001",
    montant_attendu: 12000,
    montant_verse: 10000,
    reste_a_payer: 999,
  };

  it("keeps the module's fields, absent ones as empty, plus the id, and recomputes", () => {
    const valeurs = valeursEdition(module("module1"), enregistrement);
    expect(valeurs).toMatchObject({ id: "b0c1", code_abonne: "FIT-ABO-001", nom_client: "", reste_a_payer: 2000 });
    expect(valeurs).not.toHaveProperty("cree_le");
    expect(valeurs).not.toHaveProperty("version_enregistrement");
  });

  it.each([
    [4, 4],
    ["7", 7],
    [undefined, 1],
    [0, 1],
    [2.5, 1],
    ["x", 1],
  ])("version %j is base version %i", (version, attendu) => {
    expect(versionBase({ version_enregistrement: version })).toBe(attendu);
  });

  it("hands over recomputed values, never a sample, with the edited id only when editing", () => {
    const m1 = module("module1");
    const valeurs = { id: "intrus", montant_attendu: 15000, montant_verse: 10000, reste_a_payer: 0 };
    expect(valeursAEnregistrer(m1, valeurs, null)).toEqual({
      montant_attendu: 15000,
      montant_verse: 10000,
      reste_a_payer: 5000,
      est_exemple: false,
    });
    expect(valeursAEnregistrer(m1, valeurs, "b0c1")).toMatchObject({ id: "b0c1", est_exemple: false });
  });
});
