// Whole numbers grouped by thousands with a narrow no-break space, as everywhere in the interface.
import { ESPACE_FINE } from "../../../data";

export function nombreEntier(n: number): string {
  const chiffres = String(Math.abs(Math.round(n))).replace(/\B(?=(\d{3})+(?!\d))/g, ESPACE_FINE);
  return n < 0 ? `-${chiffres}` : chiffres;
}
