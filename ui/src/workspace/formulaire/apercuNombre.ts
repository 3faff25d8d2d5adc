// What a number field will save, told back to the user while they type it.

import { formatMontant, formatNombre, lireSaisieNombre } from "../../data";

/** How a number is expected, given with every refusal of a typed number. */
export const EXEMPLE_NOMBRE = "ex. 15\u00A0000 ou 72,5";

/**
 * The line under a focused number field: "= 15 000 FCFA" for money (with `devise`), "= 72,5" for
 * other numbers, a warning for a text that is not a number, nothing while the field is empty.
 */
export function apercuSaisieNombre(texte: string, devise: string | null): string {
  const lu = lireSaisieNombre(texte);
  if (lu === "") return "";
  if (lu === null) return `Nombre invalide (${EXEMPLE_NOMBRE})`;
  return `= ${devise === null ? formatNombre(lu) : formatMontant(lu, devise)}`;
}
