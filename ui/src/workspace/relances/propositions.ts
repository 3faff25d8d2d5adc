// What a new subscription's form proposes once the owner has set the formulas' prices and lengths:
// the chosen formula's price as "Tarif formule", and the end of its period as the owner set it.

import { moisDeFormule, type TarifsFormules } from "../../data/catalogue/formules";
import type { DefinitionModule } from "../../data";
import { finsProposees } from "../formulaire/periodes";
import type { Valeurs } from "../formulaire/valeurs";

export function propositionsAbonnement(module: DefinitionModule, tarifs: TarifsFormules): (valeurs: Valeurs) => Valeurs {
  const regle = (valeurs: Valeurs) => tarifs[String(valeurs["formule_gym"] ?? "")];
  return (valeurs) => {
    const prix = regle(valeurs)?.prix;
    return {
      ...finsProposees(module, valeurs, (v) => regle(v)?.mois ?? moisDeFormule(v["formule_gym"])),
      ...(prix === null || prix === undefined ? {} : { montant_attendu: prix }),
    };
  };
}
