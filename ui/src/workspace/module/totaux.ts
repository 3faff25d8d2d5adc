// The phone list's totals row.

import { estChampMontant, formatMontant, lireNombre, type DefinitionModule, type ValeursEnregistrement } from "../../data";
import { champ } from "./colonnes";

export interface CelluleTotal {
  cle: string;
  texte: string;
}

/**
 * The phone totals row, when a phone column holds money: "Total ({n})" in the first column and
 * the sum of the visible values under each amount column; values that are not numbers are skipped.
 */
export function ligneTotaux(
  module: DefinitionModule,
  colonnes: readonly string[],
  visibles: readonly ValeursEnregistrement[],
  devise: string,
): CelluleTotal[] | null {
  const montants = colonnes.filter((cle) => estChampMontant(champ(module, cle)));
  if (montants.length === 0) return null;
  return colonnes.map((cle, i) => {
    if (montants.includes(cle)) {
      let somme = 0;
      for (const e of visibles) somme += lireNombre(e[cle]) ?? 0;
      return { cle, texte: formatMontant(Math.round(somme * 100) / 100, devise) };
    }
    return { cle, texte: i === 0 ? `Total (${visibles.length})` : "" };
  });
}
