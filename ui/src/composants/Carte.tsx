// A surface card, optionally titled, that groups one piece of a screen.
import type { ComponentChildren } from "preact";

export interface ProprietesCarte {
  titre?: ComponentChildren;
  sousTitre?: ComponentChildren;
  /** Actions shown at the right of the title. */
  actions?: ComponentChildren;
  class?: string;
  children?: ComponentChildren;
  /** Heading level of the title. */
  niveau?: 2 | 3;
}

export function Carte({ titre, sousTitre, actions, class: classe, children, niveau = 2 }: ProprietesCarte) {
  const Titre = niveau === 2 ? "h2" : "h3";
  return (
    <section class={classe ? `keldra-carte ${classe}` : "keldra-carte"}>
      {(titre || actions) && (
        <header class="keldra-carte__entete">
          <div class="keldra-carte__titres">
            {titre && <Titre class="keldra-carte__titre">{titre}</Titre>}
            {sousTitre && <p class="keldra-carte__sous-titre">{sousTitre}</p>}
          </div>
          {actions && <div class="keldra-carte__actions">{actions}</div>}
        </header>
      )}
      {children}
    </section>
  );
}
