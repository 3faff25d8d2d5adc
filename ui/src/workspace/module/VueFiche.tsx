// One record in detail: heading, version and status, every field with its form label.

import { Badge } from "../../composants";
import type { DefinitionChamp, DefinitionModule, Enregistrement } from "../../data";
import type { ActionEcran } from "./actions";
import { BoutonsActions } from "./BarreActions";
import { couleurBadge } from "./badges";
import { BarreVue } from "./BarreVue";
import { disposerFiche, titreFiche, versionFiche } from "./fiche";

export interface ProprietesVueFiche {
  module: DefinitionModule;
  enregistrement: Enregistrement;
  devise: string;
  actions: readonly ActionEcran[];
  /** The label a field has in the record form. */
  libelle: (champ: DefinitionChamp) => string;
  onRetour: () => void;
}

export function VueFiche({ module, enregistrement, devise, actions, libelle, onRetour }: ProprietesVueFiche) {
  const statut = typeof enregistrement["statut"] === "string" ? enregistrement["statut"].trim() : "";
  return (
    <section class="keldra-module-fiche" aria-label={`Fiche · ${module.objetCentral}`}>
      <BarreVue titre={`Fiche · ${module.objetCentral}`} fermeture="Fermer" onRetour={onRetour} />
      <div class="keldra-carte keldra-module-fiche__carte">
        <header class="keldra-module-fiche__entete">
          <div>
            <h2 class="keldra-module-fiche__titre">{titreFiche(module, enregistrement)}</h2>
            <p class="keldra-module-fiche__version">{versionFiche(enregistrement)}</p>
          </div>
          {statut && <Badge ton={couleurBadge(statut)}>{statut}</Badge>}
        </header>
        <dl class="keldra-module-fiche__grille">
          {disposerFiche(module, enregistrement, devise).map(({ champ, texte, plein }) => (
            <div key={champ.cle} class={plein ? "keldra-module-fiche__item keldra-module-fiche__item--plein" : "keldra-module-fiche__item"}>
              <dt>{libelle(champ)}</dt>
              <dd>{champ.type === "statut" && texte !== "—" ? <Badge ton={couleurBadge(texte)}>{texte}</Badge> : texte}</dd>
            </div>
          ))}
        </dl>
        {actions.length > 0 && (
          <div class="keldra-module-fiche__actions">
            <BoutonsActions actions={actions} />
          </div>
        )}
      </div>
    </section>
  );
}
