import { formatMontant } from "../formats/argent";
import { ESPACE_FINE, arrondiA, formatNombre, grouperChiffres, lireNombre, nettoyerNombre } from "../formats/nombres";
import { estChampMontant } from "./montants";
import type { DefinitionChamp } from "./types";

/**
 * A field's value as forms, lists, record views and documents show it (CSV writes raw values
 * instead). A balance below zero is money paid beyond what was due, and says so.
 */
export function afficherValeurChamp(
  champ: Pick<DefinitionChamp, "cle" | "type" | "solde" | "decimales">,
  valeur: unknown,
  devise?: string,
): string {
  if (estChampMontant(champ)) {
    const lu = Number(nettoyerNombre(valeur));
    const nombre = Number.isNaN(lu) ? 0 : Math.round(lu);
    return champ.solde && nombre < 0 ? `Trop-perçu : ${formatMontant(-nombre, devise)}` : formatMontant(nombre, devise);
  }
  const texte = valeur === undefined || valeur === null ? "" : String(valeur);
  if (texte.trim() === "") return "—";
  if (champ.type === "entier") {
    const nombre = lireNombre(valeur);
    if (nombre !== null && champ.decimales) return formatNombre(arrondiA(nombre, champ.decimales));
    if (nombre !== null) {
      const arrondi = Math.round(Math.abs(nombre));
      return (nombre < 0 && arrondi !== 0 ? "-" : "") + grouperChiffres(arrondi, ESPACE_FINE);
    }
  }
  return texte.trim();
}
