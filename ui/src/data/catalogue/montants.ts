import type { DefinitionChamp } from "./types";

// Words in a key that name a sum of money, and words that name a count, a rate or a duration.
const MOTS_ARGENT = [
  "montant", "solde", "total", "verse", "attendu", "arriere", "avance", "cout", "prix", "valeur", "recette",
  "charge", "benefice", "marge", "reste", "acompte", "tarif", "frais", "cotisation", "loyer", "salaire",
  "caution", "plafond", "penalite", "amende",
];
const MOTS_NON_ARGENT = [
  "pct", "pourcent", "taux", "nb_", "nombre_", "quantite", "qte", "duree", "mois", "jour", "heure", "age",
  "note", "score", "km", "kilometr", "annee",
];

/**
 * Whether a field holds money: right-aligned, summed in totals, shown with the currency.
 * Computed and integer fields count when their key names a sum and no count, rate or duration.
 */
export function estChampMontant(champ: Pick<DefinitionChamp, "cle" | "type">): boolean {
  if (champ.type === "montant") return true;
  if (champ.type !== "calcule" && champ.type !== "entier") return false;
  const cle = champ.cle.toLowerCase();
  return MOTS_ARGENT.some((mot) => cle.includes(mot)) && !MOTS_NON_ARGENT.some((mot) => cle.includes(mot));
}
