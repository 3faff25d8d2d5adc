// Record view: the heading and the placement of its label/value items.

import { afficherValeurChamp, type DefinitionChamp, type DefinitionModule, type ValeursEnregistrement } from "../../data";

export interface ElementFiche {
  champ: DefinitionChamp;
  /** The value in the field display format. */
  texte: string;
  /** Takes a whole row instead of half of one. */
  plein: boolean;
}

const LONGUEUR_DEMI_LIGNE = 26;

/**
 * Long values and notes take a full row; the others pair up two by two in order, and a half item
 * left without a partner (before a full row or at the end) widens to the full row.
 */
export function disposerFiche(
  module: DefinitionModule,
  enregistrement: ValeursEnregistrement,
  devise: string,
): ElementFiche[] {
  const elements = module.champs.map((champ) => {
    const texte = afficherValeurChamp(champ, enregistrement[champ.cle], devise);
    return { champ, texte, plein: champ.type === "textarea" || texte.length > LONGUEUR_DEMI_LIGNE };
  });
  let enAttente: ElementFiche | null = null;
  for (const element of elements) {
    if (element.plein) {
      if (enAttente) enAttente.plein = true;
      enAttente = null;
    } else {
      enAttente = enAttente ? null : element;
    }
  }
  if (enAttente) enAttente.plein = true;
  return elements;
}

/** "Fiche {objetCentral} — {value}": the first list column, else the start of the id. */
export function titreFiche(module: DefinitionModule, enregistrement: ValeursEnregistrement): string {
  const premiere = module.colonnes[0];
  const valeur = premiere === undefined ? "" : String(enregistrement[premiere] ?? "").trim();
  const repere = valeur !== "" ? valeur : String(enregistrement["id"] ?? "").slice(0, 8);
  return `Fiche ${module.objetCentral} — ${repere}`;
}

export function versionFiche(enregistrement: ValeursEnregistrement): string {
  return `Version ${String(enregistrement["version_enregistrement"] ?? 1)}`;
}
