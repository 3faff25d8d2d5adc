// The horizontal alignment a column takes when nobody chose one: figures to the right,
// dates, statuses and identifiers centred, text to the left.

import type { AlignementHorizontal } from "../types";

const NUMERIQUE_CALCULE =
  /(total|reste|valeur|montant|cout|recette|solde|net|brut|prix|part|ecart|arriere|avance|moyenne|note|taux|qte|quantite|nb|nombre)/i;
const NUMERIQUE_AUTRE = /(montant|prix|total|reste|solde|tarif|cout|recette|salaire|frais|ecolage|acompte|versement|qte|quantite|moyenne)/i;
const IDENTIFIANT = /^(code|ref|reference|numero|num|matricule|immatriculation|prefixe|identifiant|id\b)/i;
const MOTS_CENTRES = /(date|statut|etat)/i;

const TYPES_NUMERIQUES: readonly string[] = ["montant", "decimal", "entier"];

function estNumerique(cle: string, type: string | undefined): boolean {
  if (type !== undefined && TYPES_NUMERIQUES.includes(type)) return true;
  if (type === "calcule") return NUMERIQUE_CALCULE.test(cle);
  return NUMERIQUE_AUTRE.test(cle);
}

/** `type` is the field's type (catalogue types and "decimal"), absent for a column that is not a field. */
export function alignementParDefaut(cle: string, type?: string): AlignementHorizontal {
  if (estNumerique(cle, type)) return "right";
  if (type === "date" || type === "statut" || IDENTIFIANT.test(cle.trim()) || MOTS_CENTRES.test(cle)) return "center";
  return "left";
}
