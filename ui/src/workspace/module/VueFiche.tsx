// One record in detail: the bar with its title, the status line, then heading, version and status
// and every field with its form label.

import type { ComponentChildren } from "preact";
import { Badge } from "../../composants";
import type { DefinitionChamp, DefinitionModule, Enregistrement } from "../../data";
import type { ActionEcran } from "./actions";
import { BoutonsActions } from "./BarreActions";
import { couleurBadge } from "./badges";
import { BarreVue } from "./BarreVue";
import { disposerFiche, titreFiche, versionFiche } from "./fiche";
import { MessageStatut, type Message } from "./MessageStatut";

export interface ProprietesVueFiche {
  module: DefinitionModule;
  enregistrement: Enregistrement;
  devise: string;
  actions: readonly ActionEcran[];
  /** The label a field has in the record form. */
  libelle: (champ: DefinitionChamp) => string;
  message: Message | null;
  onFermerMessage: () => void;
  onRetour: () => void;
  /** Shown under the record, as a member's last visits. */
  complement?: ComponentChildren;
}

export function VueFiche(p: ProprietesVueFiche) {
  const { module, enregistrement, devise, actions, libelle } = p;
  const statut = typeof enregistrement["statut"] === "string" ? enregistrement["statut"].trim() : "";
  return (
    <section class="keldra-module-fiche" aria-label={`Fiche · ${module.objetCentral}`}>
      <BarreVue titre={`Fiche · ${module.objetCentral}`} fermeture="Fermer" onRetour={p.onRetour} />
      <MessageStatut message={p.message} onFermer={p.onFermerMessage} />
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
        {p.complement}
      </div>
    </section>
  );
}
