// Checks run when a record is saved: at most one message per field, in field order.

import { lireNombre, validerDate, type DefinitionModule } from "../../data";
import { estVide, type Valeurs } from "./valeurs";

export type ErreursChamps = Readonly<Record<string, string>>;

export function validerFormulaire(module: DefinitionModule, valeurs: Valeurs): ErreursChamps {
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
      const nombre = lireNombre(valeur);
      if (nombre !== null && nombre < 0) erreurs[champ.cle] = `Le champ « ${champ.libelle} » ne peut pas être négatif.`;
    }
  }
  return erreurs;
}
