// Placeholders and help texts of the form's fields, derived from their labels.

import { ESPACE_INSECABLE, estChampMontant, estDevise, libelleFormulaire, type DefinitionChamp, type DefinitionModule } from "../../data";
import { estCleTelephone, normaliser } from "./motsCles";

/** Example number shown in telephone fields, in international form. */
export const EXEMPLE_TELEPHONE = "+242 06 612 34 56";

export function placeholderChamp(champ: DefinitionChamp, module: DefinitionModule, devise: string): string {
  if (estChampMontant(champ)) return `Ex. 25${ESPACE_INSECABLE}000`;
  if (champ.type === "entier") return "Ex. 1";
  if (estCleTelephone(champ.cle)) return EXEMPLE_TELEPHONE;
  if (champ.type === "textarea") return "Précisions ou notes (facultatif)";
  return `Saisir ${libelleFormulaire(champ, module, devise).toLowerCase()}`;
}

/** The help text under a field (and behind its "?" marker). */
export function texteAide(champ: DefinitionChamp, module: DefinitionModule, devise: string): string {
  const entreParentheses = /\(([^()]*)\)/.exec(champ.libelle)?.[1]?.trim() ?? "";
  if (entreParentheses !== "" && !estDevise(entreParentheses, devise) && normaliser(entreParentheses) !== "auto") {
    return entreParentheses.charAt(0).toUpperCase() + entreParentheses.slice(1);
  }
  if (estChampMontant(champ)) return "Chiffres uniquement (espaces auto)";
  if (champ.type === "calcule") return "Calcul automatique en temps réel";
  if (champ.type === "select" || champ.type === "statut") return "Choisir une option";
  if (champ.type === "textarea") return "Notes facultatives";
  return `Renseigner : ${libelleFormulaire(champ, module, devise).toLowerCase()}`;
}

/** The label's tooltip: the full catalogue label and the help text. */
export function infobulleLibelle(champ: DefinitionChamp, module: DefinitionModule, devise: string): string {
  return `${champ.libelle} — ${texteAide(champ, module, devise)}`;
}
