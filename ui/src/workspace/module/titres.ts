// Titles the module screen reports to the shell and shows in its sub-view bars.

import type { DefinitionModule } from "../../data";
import type { Vue } from "./retour";

/** The title of the current view, as reported to the shell. */
export function titreVue(module: DefinitionModule, vue: Vue, enEdition: boolean): string {
  if (vue === "liste") return module.nom;
  if (vue === "fiche") return `Fiche — ${module.objetCentral}`;
  return `${enEdition ? "Modifier" : "Nouveau"} — ${module.objetCentral}`;
}

/** The title in the bar above the form. */
export function titreBarreFormulaire(module: DefinitionModule, enEdition: boolean): string {
  return `${enEdition ? "Modifier" : "Nouveau"} · ${module.objetCentral}`;
}
