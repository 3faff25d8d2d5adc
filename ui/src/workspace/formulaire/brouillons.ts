// Drafts of new records, kept in the preference store so that an interruption loses nothing.

import { aujourdhui, preferences, type DefinitionModule, type MagasinTexte } from "../../data";
import { estVide, type Valeurs } from "./valeurs";

/** Where the draft keeps the time of its last change, beside the values; no field has this key. */
const CLE_ECRIT_LE = "brouillon_ecrit_le";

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

/** When a stored draft was last changed; null for a draft that does not say or says it wrongly. */
export function lireDateBrouillon(texte: string): Date | null {
  let contenu: unknown;
  try {
    contenu = JSON.parse(texte);
  } catch {
    return null;
  }
  const ecritLe = typeof contenu === "object" && contenu !== null ? (contenu as Record<string, unknown>)[CLE_ECRIT_LE] : undefined;
  const date = typeof ecritLe === "string" ? new Date(ecritLe) : null;
  return date && !Number.isNaN(date.getTime()) ? date : null;
}

/** Reading, writing and removing the draft of one module, in the current mode. */
export interface Brouillons {
  lire(): Valeurs | null;
  /** When the stored draft was last changed, if it says. */
  ecritLe(): Date | null;
  ecrire(valeurs: Valeurs, maintenant?: Date): void;
  retirer(): void;
}

export function brouillonsModule(module: DefinitionModule, pratique: boolean, magasin: MagasinTexte = preferences): Brouillons {
  const cle = cleBrouillon(module.id, pratique);
  const texte = () => magasin.lire(cle, "");
  return {
    lire: () => (texte() === "" ? null : lireBrouillon(module, texte())),
    ecritLe: () => lireDateBrouillon(texte()),
    ecrire: (valeurs, maintenant = new Date()) =>
      magasin.ecrire(cle, JSON.stringify({ ...valeurs, [CLE_ECRIT_LE]: maintenant.toISOString() })),
    retirer: () => magasin.retirer(cle),
  };
}

/** Whether a draft holds anything typed: a draft emptied again restores nothing worth a word. */
export function brouillonRempli(valeurs: Valeurs | null): boolean {
  return valeurs !== null && Object.values(valeurs).some((valeur) => !estVide(valeur));
}

/** The line that tells a form started from a draft: "Brouillon du 14/12/2026 23:05 repris". */
export function texteBrouillonRepris(ecritLe: Date | null): string {
  if (ecritLe === null) return "Brouillon repris";
  const heure = `${String(ecritLe.getHours()).padStart(2, "0")}:${String(ecritLe.getMinutes()).padStart(2, "0")}`;
  return `Brouillon du ${aujourdhui(ecritLe)} ${heure} repris`;
}
