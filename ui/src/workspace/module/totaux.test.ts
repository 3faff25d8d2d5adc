import { describe, expect, it } from "vitest";
import { moduleParId, type DefinitionModule } from "../../data";
import { colonnesTelephone } from "./colonnes";
import { totauxTelephone } from "./totaux";

function module(id: string): DefinitionModule {
  const m = moduleParId(id);
  if (!m) throw new Error(id);
  return m;
}

const lignes = (m: DefinitionModule, visibles: Record<string, unknown>[]) =>
  totauxTelephone(m, colonnesTelephone(m), visibles, "FCFA").map((l) => l.cellules.map((c) => c.texte));

describe("lignes de totaux du téléphone", () => {
  it("totalise les colonnes montant du module 4 sur la liste visible", () => {
    const visibles = [{ cout_maintenance: 15000 }, { cout_maintenance: "2 500,5" }, { cout_maintenance: "n/a" }, {}];
    expect(lignes(module("module4"), visibles)).toEqual([["Total (4)", "17\u00A0501 FCFA", ""]]);
  });

  it("compte les exemples à part, sous le total qui les inclut", () => {
    const visibles = [{ montant_attendu: 15000, est_exemple: true }, { montant_attendu: 12000, est_exemple: true }, { montant_attendu: 20000 }];
    expect(lignes(module("module1"), visibles)).toEqual([
      ["Total (3)", "", "47\u00A0000 FCFA"],
      ["dont 2 exemples", "", "27\u00A0000 FCFA"],
    ]);
  });

  it("en caisse, retire les sorties et montre entrées et sorties à part", () => {
    const caisse = module("module5");
    const exemples = caisse.exemples.map((e) => ({ ...e, est_exemple: true }));
    expect(lignes(caisse, exemples)).toEqual([
      ["Entrées (2)", "24\u00A0500 FCFA", ""],
      ["Sorties (1)", "-25\u00A0000 FCFA", ""],
      ["Total (3)", "-500 FCFA", ""],
      ["dont 3 exemples", "-500 FCFA", ""],
    ]);
  });

  it("ne totalise rien sans colonne montant", () => {
    expect(lignes(module("module2"), [{}])).toEqual([]);
  });
});
