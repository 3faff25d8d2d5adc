// How long each formula runs and what a renewal proposes: the next period and the price last
// charged for that formula.

import { lireNombre, type ValeursEnregistrement } from "../../data";
import { dateDuJour, finDePeriode, jourDe } from "../../data/formats/jours";
import { moisDeFormule } from "../../data/catalogue/formules";

/** Past this many days after the end, a renewal starts today instead of the day after the end. */
export const JOURS_REPRISE = 7;

export interface Periode {
  debut: string;
  fin: string;
}

/**
 * The period a renewal proposes, for the formula's usual length unless the owner set another: it
 * follows the current one without a gap, unless that ended more than a week ago (or has no
 * readable end), when it starts today.
 */
export function periodeSuivante(finActuelle: unknown, formule: unknown, aujourdhui: number, mois: number = moisDeFormule(formule)): Periode {
  const fin = jourDe(finActuelle);
  const debut = fin !== null && aujourdhui - fin <= JOURS_REPRISE ? fin + 1 : aujourdhui;
  return { debut: dateDuJour(debut), fin: dateDuJour(finDePeriode(debut, mois)) };
}

/**
 * The price of each formula as last charged: the "Tarif formule" of its subscription that started
 * last (the later saved one on the same day).
 */
export function derniersTarifs(fiches: readonly ValeursEnregistrement[]): Map<string, number> {
  const retenus = new Map<string, { debut: number; modifie: string; tarif: number }>();
  for (const fiche of fiches) {
    const tarif = lireNombre(fiche["montant_attendu"]);
    const debut = jourDe(fiche["date_debut"]);
    if (tarif === null || tarif <= 0 || debut === null) continue;
    const formule = String(fiche["formule_gym"] ?? "");
    const modifie = String(fiche["modifie_le"] ?? "");
    const retenu = retenus.get(formule);
    if (!retenu || debut > retenu.debut || (debut === retenu.debut && modifie > retenu.modifie)) retenus.set(formule, { debut, modifie, tarif });
  }
  return new Map([...retenus].map(([formule, { tarif }]) => [formule, tarif]));
}
