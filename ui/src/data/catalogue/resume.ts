// The name a person reads for one record (row menus, check boxes, confirmations): the module's
// naming field, else its first list column. Ids stay in the data and the exports.

import type { DefinitionModule, ValeursEnregistrement } from "./types";

/** The field that names a record of this module. */
export function champEtiquette(module: DefinitionModule): string | undefined {
  return module.resume?.etiquette ?? module.colonnes[0];
}

function texteDe(valeur: unknown): string {
  return valeur === undefined || valeur === null ? "" : String(valeur).trim();
}

/** The record's name; an unnamed record reads as its first list column, and only then as its id. */
export function libelleEnregistrement(module: DefinitionModule, valeurs: ValeursEnregistrement): string {
  const cle = champEtiquette(module);
  const premiere = module.colonnes[0];
  return (
    (cle !== undefined ? texteDe(valeurs[cle]) : "") ||
    (premiere !== undefined ? texteDe(valeurs[premiere]) : "") ||
    texteDe(valeurs["id"])
  );
}
