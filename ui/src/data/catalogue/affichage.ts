import { formatMontant } from "../formats/argent";
import { ESPACE_FINE, grouperChiffres, lireNombre, nettoyerNombre } from "../formats/nombres";
import { estChampMontant } from "./montants";
import type { DefinitionChamp } from "./types";

/** A field's value as lists, record views and documents show it (CSV writes raw values instead). */
export function afficherValeurChamp(
  champ: Pick<DefinitionChamp, "cle" | "type">,
  valeur: unknown,
  devise?: string,
): string {
  if (estChampMontant(champ)) {
    const nombre = Number(nettoyerNombre(valeur));
    return formatMontant(Number.isNaN(nombre) ? 0 : nombre, devise);
  }
  const texte = valeur === undefined || valeur === null ? "" : String(valeur);
  if (texte.trim() === "") return "—";
  if (champ.type === "entier") {
    const nombre = lireNombre(valeur);
    if (nombre !== null) {
      const arrondi = Math.round(Math.abs(nombre));
      return (nombre < 0 && arrondi !== 0 ? "-" : "") + grouperChiffres(arrondi, ESPACE_FINE);
    }
  }
  return texte.trim();
}
