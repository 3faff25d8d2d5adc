import { describe, expect, it } from "vitest";
import { moduleParId, type DefinitionModule } from "../../data";
import { colonnesTelephone } from "./colonnes";
import { ligneTotaux } from "./totaux";

function module(id: string): DefinitionModule {
  const m = moduleParId(id);
  if (!m) throw new Error(id);
  return m;
}

describe("ligne de totaux du téléphone", () => {
  it("totalise les colonnes montant du module 4 sur la liste visible", () => {
    const m = module("module4");
    const visibles = [{ cout_maintenance: 15000 }, { cout_maintenance: "2 500,5" }, { cout_maintenance: "n/a" }, {}];
    expect(ligneTotaux(m, colonnesTelephone(m), visibles, "FCFA")).toEqual([
      { cle: "code_appareil", texte: "Total (4)" },
      { cle: "cout_maintenance", texte: "17\u00A0501 FCFA" },
      { cle: "statut", texte: "" },
    ]);
  });

  it("ne totalise rien sans colonne montant", () => {
    const m = module("module2");
    expect(ligneTotaux(m, colonnesTelephone(m), [{}], "FCFA")).toBeNull();
  });
});
