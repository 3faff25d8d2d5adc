// Checks run when a record is saved: at most one message per field, in field order.

import { DEVISE_DEFAUT, arrondiA, libelleFormulaire, validerDate, type DefinitionModule } from "../../data";
import { EXEMPLE_NOMBRE } from "./apercuNombre";
import { erreursPeriodes } from "./periodes";
import { estVide, lireValeurNombre, type Valeurs } from "./valeurs";

export type ErreursChamps = Readonly<Record<string, string>>;

export function validerFormulaire(module: DefinitionModule, valeurs: Valeurs, devise: string = DEVISE_DEFAUT): ErreursChamps {
  const erreurs: Record<string, string> = {};
  for (const champ of module.champs) {
    const valeur = valeurs[champ.cle];
    if (estVide(valeur)) {
      if (champ.obligatoire) erreurs[champ.cle] = `Le champ « ${champ.libelle} » est obligatoire.`;
      continue;
    }
    if (champ.type === "date") {
      const date = validerDate(String(valeur));
      if (!date.ok) erreurs[champ.cle] = date.message;
    } else if (champ.type === "entier" || champ.type === "montant") {
      // Named as the form shows it, so that the user finds the box to correct.
      const nombre = lireValeurNombre(valeur);
      if (nombre === null) erreurs[champ.cle] = `« ${libelleFormulaire(champ, module, devise)} » : nombre invalide (${EXEMPLE_NOMBRE}).`;
      else if (nombre < 0) erreurs[champ.cle] = `Le champ « ${champ.libelle} » ne peut pas être négatif.`;
      else if (champ.decimales && arrondiA(nombre, champ.decimales) !== nombre) {
        erreurs[champ.cle] = `« ${libelleFormulaire(champ, module, devise)} » : ${champ.decimales} décimale au plus (ex. 72,5).`;
      }
    }
  }
  for (const [cle, message] of Object.entries(erreursPeriodes(module, valeurs, devise))) {
    erreurs[cle] ??= message;
  }
  return erreurs;
}
