import { aujourdhui } from "../formats/dates";
import { appliquerCalculs } from "./calculs";
import type { DefinitionModule, Generateur } from "./types";

/**
 * The value a generator proposes. Codes take the last four digits of the clock without any
 * uniqueness check: two records created in the same millisecond get the same code.
 */
export function genererValeur(generateur: Generateur, maintenant: Date = new Date()): string {
  if (generateur.type === "aujourdhui") return aujourdhui(maintenant);
  if (generateur.type === "texte") return generateur.valeur;
  const annee = String(maintenant.getFullYear()).padStart(4, "0");
  return `${generateur.prefixe}${annee}-${String(maintenant.getTime()).slice(-4).padStart(4, "0")}`;
}

/** Values of a new record: generated values, the first option of every choice, computed fields. */
export function valeursNouvelles(module: DefinitionModule, maintenant: Date = new Date()): Record<string, unknown> {
  const valeurs: Record<string, unknown> = {};
  for (const champ of module.champs) {
    if (champ.auto) valeurs[champ.cle] = genererValeur(champ.auto, maintenant);
    else if ((champ.type === "select" || champ.type === "statut") && champ.options?.length) {
      valeurs[champ.cle] = champ.options[0];
    }
  }
  return appliquerCalculs(module, valeurs);
}
