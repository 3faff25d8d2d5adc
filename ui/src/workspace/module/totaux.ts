// The phone list's totals rows, under the amount columns it shows.

import { estChampMontant, formatMontant, libelleLigneTotal, lignesTotaux, type DefinitionModule, type GenreTotal, type ValeursEnregistrement } from "../../data";
import { champ } from "./colonnes";

export interface CelluleTotal {
  cle: string;
  texte: string;
}

export interface LigneTotalTelephone {
  genre: GenreTotal;
  cellules: CelluleTotal[];
}

/**
 * The totals rows when a phone column holds money: each row's words in the first column, its sum
 * under each amount column; none without an amount column.
 */
export function totauxTelephone(
  module: DefinitionModule,
  colonnes: readonly string[],
  visibles: readonly ValeursEnregistrement[],
  devise: string,
): LigneTotalTelephone[] {
  const montants = colonnes.filter((cle) => estChampMontant(champ(module, cle)));
  if (montants.length === 0) return [];
  return lignesTotaux(module, montants, visibles).map((ligne) => ({
    genre: ligne.genre,
    cellules: colonnes.map((cle, i) => {
      const somme = ligne.sommes[cle];
      if (somme !== undefined) return { cle, texte: formatMontant(somme, devise) };
      return { cle, texte: i === 0 ? libelleLigneTotal(ligne) : "" };
    }),
  }));
}
