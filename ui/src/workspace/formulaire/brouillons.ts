// Drafts of new records, kept in the preference store so that an interruption loses nothing.

import { preferences, type DefinitionModule, type MagasinTexte } from "../../data";
import type { Valeurs } from "./valeurs";

export function cleBrouillon(moduleId: string, pratique: boolean): string {
  return `keldra-draft-${moduleId}-${pratique ? "form" : "op"}`;
}

/**
 * The module's field values found in a stored draft; anything that is not a JSON object of
 * plain values is no draft. Only the module's field keys are read, never other properties.
 */
export function lireBrouillon(module: DefinitionModule, texte: string): Valeurs | null {
  let contenu: unknown;
  try {
    contenu = JSON.parse(texte);
  } catch {
    return null;
  }
  if (typeof contenu !== "object" || contenu === null || Array.isArray(contenu)) return null;
  const valeurs: Valeurs = {};
  for (const champ of module.champs) {
    if (!Object.prototype.hasOwnProperty.call(contenu, champ.cle)) continue;
    const valeur = (contenu as Record<string, unknown>)[champ.cle];
    if (typeof valeur === "string" || typeof valeur === "boolean" || (typeof valeur === "number" && Number.isFinite(valeur))) {
      valeurs[champ.cle] = valeur;
    }
  }
  return valeurs;
}

/** Reading, writing and removing the draft of one module, in the current mode. */
export interface Brouillons {
  lire(): Valeurs | null;
  ecrire(valeurs: Valeurs): void;
  retirer(): void;
}

export function brouillonsModule(module: DefinitionModule, pratique: boolean, magasin: MagasinTexte = preferences): Brouillons {
  const cle = cleBrouillon(module.id, pratique);
  return {
    lire: () => {
      const texte = magasin.lire(cle, "");
      return texte === "" ? null : lireBrouillon(module, texte);
    },
    ecrire: (valeurs) => magasin.ecrire(cle, JSON.stringify(valeurs)),
    retirer: () => magasin.retirer(cle),
  };
}
