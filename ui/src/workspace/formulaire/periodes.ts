// Records that run from one date to another (a subscription's start and end): the end may not
// come before the start.

import { cleTriDate, libelleFormulaire, validerDate, type DefinitionChamp, type DefinitionModule } from "../../data";
import { dateDuJour, finDePeriode, jourDe } from "../../data/formats/jours";
import { mots, nommeUnDe } from "./motsCles";
import type { Valeurs } from "./valeurs";

const DEBUTS = ["debut", "depart", "ouverture", "entree"];
const FINS = ["fin", "echeance", "expiration", "cloture", "sortie"];

export interface Periode {
  debut: DefinitionChamp;
  fin: DefinitionChamp;
}

function nomme(champ: DefinitionChamp, liste: readonly string[]): boolean {
  return champ.type === "date" && (nommeUnDe(mots(champ.cle), liste) || nommeUnDe(mots(champ.libelle), liste));
}

/** Each start date of the module with the first end date that follows it in field order. */
export function periodesModule(module: DefinitionModule): Periode[] {
  const periodes: Periode[] = [];
  module.champs.forEach((debut, rang) => {
    if (!nomme(debut, DEBUTS)) return;
    const fin = module.champs.slice(rang + 1).find((champ) => nomme(champ, FINS));
    if (fin) periodes.push({ debut, fin });
  });
  return periodes;
}

/** The message for each end date that comes before its start; both dates must be valid to compare. */
export function erreursPeriodes(module: DefinitionModule, valeurs: Valeurs, devise: string): Record<string, string> {
  const erreurs: Record<string, string> = {};
  for (const { debut, fin } of periodesModule(module)) {
    const [texteDebut, texteFin] = [String(valeurs[debut.cle] ?? ""), String(valeurs[fin.cle] ?? "")];
    if (!validerDate(texteDebut).ok || !validerDate(texteFin).ok) continue;
    if (cleTriDate(texteFin) < cleTriDate(texteDebut)) {
      erreurs[fin.cle] =
        `« ${libelleFormulaire(fin, module, devise)} » (${texteFin}) ne peut pas précéder « ${libelleFormulaire(debut, module, devise)} » (${texteDebut}).`;
    }
  }
  return erreurs;
}

/**
 * A new record's ends as its starts and its formula make them, for modules whose periods have a
 * length (the module's own, unless `duree` gives another): each end is the last day of the period
 * that begins on its start. Ends whose start is not a date yet are left out.
 */
export function finsProposees(module: DefinitionModule, valeurs: Valeurs, duree = module.dureePeriode): Valeurs {
  if (!duree) return {};
  const fins: Valeurs = {};
  for (const { debut, fin } of periodesModule(module)) {
    const jour = jourDe(valeurs[debut.cle]);
    if (jour !== null) fins[fin.cle] = dateDuJour(finDePeriode(jour, duree(valeurs)));
  }
  return fins;
}
