// An amount far beyond what a field usually holds is more often a slip (a leftover "500" before a
// typed "15 000" reads 50 015 000) than a real payment: saving it asks for a confirmation first.

import type { DefinitionModule, ValeursEnregistrement } from "../../data";
import { lireValeurNombre } from "./valeurs";

/** The field's usual range when the module holds no amount in it yet. */
export const PLAGE_SANS_HISTORIQUE = 1_000_000;
/** How many times the usual range an amount may reach before it is questioned. */
export const FACTEUR_INHABITUEL = 10;
/** How many of the latest amounts of the field make its usual range. */
export const NOMBRE_DERNIERS = 100;

/**
 * The largest of the field's last amounts, latest change first; empty and zero amounts say
 * nothing about the range and are passed over.
 */
export function plageHabituelle(enregistrements: readonly ValeursEnregistrement[], cle: string): number {
  const montants = enregistrements
    .map((enregistrement) => ({ quand: String(enregistrement["modifie_le"] ?? ""), montant: lireValeurNombre(enregistrement[cle]) }))
    .filter((entree): entree is { quand: string; montant: number } => entree.montant !== null && entree.montant > 0)
    .sort((a, b) => (a.quand < b.quand ? 1 : a.quand > b.quand ? -1 : 0))
    .slice(0, NOMBRE_DERNIERS)
    .map((entree) => entree.montant);
  return montants.length === 0 ? PLAGE_SANS_HISTORIQUE : Math.max(...montants);
}

export function estMontantInhabituel(montant: number, plage: number): boolean {
  return montant > FACTEUR_INHABITUEL * plage;
}

export interface MontantInhabituel {
  cle: string;
  montant: number;
}

/**
 * The first money amount of the values, in field order, that is unusual for its field and was
 * not already confirmed at that very value; null when there is none.
 */
export function premierMontantInhabituel(
  module: DefinitionModule,
  valeurs: Readonly<Record<string, unknown>>,
  enregistrements: readonly ValeursEnregistrement[],
  confirmes: Readonly<Record<string, number>>,
): MontantInhabituel | null {
  for (const champ of module.champs) {
    if (champ.type !== "montant") continue;
    const montant = lireValeurNombre(valeurs[champ.cle]);
    if (montant === null || confirmes[champ.cle] === montant) continue;
    if (estMontantInhabituel(montant, plageHabituelle(enregistrements, champ.cle))) return { cle: champ.cle, montant };
  }
  return null;
}
