// The frame of one form field: its label, the control, then a hint or an error under it.
import type { ComponentChildren } from "preact";

export interface ProprietesCadreChamp {
  /** Id of the control the label names. */
  pour: string;
  libelle: ComponentChildren;
  aide?: ComponentChildren;
  erreur?: string;
  class?: string;
  children: ComponentChildren;
}

export function CadreChamp({ pour, libelle, aide, erreur, class: classe, children }: ProprietesCadreChamp) {
  return (
    <div class={`keldra-champ${erreur ? " keldra-champ--erreur" : ""}${classe ? ` ${classe}` : ""}`}>
      <label class="keldra-champ__libelle" for={pour}>
        {libelle}
      </label>
      {children}
      {erreur ? (
        <p class="keldra-champ__erreur" role="alert">
          {erreur}
        </p>
      ) : (
        aide && <p class="keldra-champ__aide">{aide}</p>
      )}
    </div>
  );
}
