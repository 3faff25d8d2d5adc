// How a record's fields read on a document: labels and reference.

import { libelleFormulaire, type DefinitionChamp, type DefinitionModule, type ValeursEnregistrement } from "../../data";

export function champDe(module: DefinitionModule, cle: string): DefinitionChamp | undefined {
  return module.champs.find((champ) => champ.cle === cle);
}

/** The label forms and record views show, so a document speaks like the screen it comes from. */
export function libelleCourt(module: DefinitionModule, champ: DefinitionChamp, devise: string): string {
  return libelleFormulaire(champ, module, devise) || champ.libelle;
}

export function identifiant(enregistrement: ValeursEnregistrement): string {
  const id = enregistrement["id"];
  return id === undefined || id === null ? "" : String(id);
}

/** The record's value in the given column, else the start of its id. */
export function referenceEnregistrement(enregistrement: ValeursEnregistrement, cleColonne: string | undefined): string {
  const valeur = cleColonne === undefined ? undefined : enregistrement[cleColonne];
  const texte = valeur === undefined || valeur === null ? "" : String(valeur).trim();
  return texte !== "" ? texte : identifiant(enregistrement).slice(0, 8);
}
