// The values a form starts from and the values it hands over for saving.

import {
  appliquerCalculs,
  aujourdhui,
  genererValeur,
  lireSaisieNombre,
  type DefinitionChamp,
  type DefinitionModule,
  type ValeursEnregistrement,
} from "../../data";
import { finsProposees } from "./periodes";

export type Valeurs = Record<string, unknown>;

/** Absent, or a text with nothing but blanks. */
export function estVide(valeur: unknown): boolean {
  return valeur === undefined || valeur === null || (typeof valeur === "string" && valeur.trim() === "");
}

/**
 * A number field's value read as the form saves it: a number as it is, a text as typed entry
 * ("15 000,00"); null when it is not a number, such as a typing slip kept as typed.
 */
export function lireValeurNombre(valeur: unknown): number | null {
  if (typeof valeur === "number") return Number.isFinite(valeur) ? valeur : null;
  const lu = typeof valeur === "string" ? lireSaisieNombre(valeur) : null;
  return typeof lu === "number" ? lu : null;
}

function valeurParDefaut(champ: DefinitionChamp, maintenant: Date): unknown {
  if (champ.auto) return genererValeur(champ.auto, maintenant);
  if (champ.type === "date") return aujourdhui(maintenant);
  if (champ.type === "select" || champ.type === "statut") return champ.options?.[0] ?? "";
  return "";
}

/**
 * A new record: what the draft holds, and for every field it leaves empty the field's default; an
 * end left empty is the end of the period its start and formula make, where periods have a length.
 */
export function valeursDepart(module: DefinitionModule, brouillon: Valeurs | null, maintenant: Date = new Date()): Valeurs {
  const valeurs: Valeurs = {};
  for (const champ of module.champs) {
    const propose = brouillon?.[champ.cle];
    valeurs[champ.cle] = estVide(propose) ? valeurParDefaut(champ, maintenant) : propose;
  }
  for (const [cle, fin] of Object.entries(finsProposees(module, valeurs))) {
    if (estVide(brouillon?.[cle])) valeurs[cle] = fin;
  }
  return appliquerCalculs(module, valeurs);
}

/** An edited record: its values of the module's fields (absent as empty) and its id. */
export function valeursEdition(module: DefinitionModule, enregistrement: ValeursEnregistrement): Valeurs {
  const valeurs: Valeurs = {};
  for (const champ of module.champs) {
    const valeur = enregistrement[champ.cle];
    valeurs[champ.cle] = valeur === undefined || valeur === null ? "" : valeur;
  }
  valeurs["id"] = enregistrement["id"];
  return appliquerCalculs(module, valeurs);
}

/** The version the edit starts from; a record without a readable version counts as version 1. */
export function versionBase(enregistrement: ValeursEnregistrement | null): number {
  const version = Number(enregistrement?.["version_enregistrement"]);
  return Number.isInteger(version) && version >= 1 ? version : 1;
}

/** The values handed to the host: recomputed, never a sample, with the edited id. */
export function valeursAEnregistrer(module: DefinitionModule, valeurs: Valeurs, idEdite: string | null): Valeurs {
  const aEnregistrer = appliquerCalculs(module, valeurs);
  aEnregistrer["est_exemple"] = false;
  if (idEdite === null) delete aEnregistrer["id"];
  else aEnregistrer["id"] = idEdite;
  return aEnregistrer;
}
