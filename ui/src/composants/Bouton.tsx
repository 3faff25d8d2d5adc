// The one button of the interface: a variant for its weight, an optional leading icon.
import type { ButtonHTMLAttributes } from "preact";
import { Icone } from "./Icone";

export type VarianteBouton = "primaire" | "secondaire" | "discret" | "danger" | "danger-discret";

export interface ProprietesBouton extends Omit<ButtonHTMLAttributes<HTMLButtonElement>, "class" | "className"> {
  variante?: VarianteBouton;
  taille?: "petite" | "normale" | "grande";
  icone?: string;
  /** A button that shows only its icon; its name then comes from aria-label. */
  iconeSeule?: boolean;
  pleineLargeur?: boolean;
  class?: string;
}

export function Bouton({
  variante = "secondaire",
  taille = "normale",
  icone,
  iconeSeule = false,
  pleineLargeur = false,
  class: classe,
  type = "button",
  children,
  ...reste
}: ProprietesBouton) {
  const classes = [
    "keldra-bouton",
    `keldra-bouton--${variante}`,
    `keldra-bouton--${taille}`,
    iconeSeule ? "keldra-bouton--icone" : "",
    pleineLargeur ? "keldra-bouton--large" : "",
    classe ?? "",
  ]
    .filter(Boolean)
    .join(" ");
  return (
    <button type={type} class={classes} {...reste}>
      {icone && <Icone nom={icone} taille={taille === "petite" ? 16 : 20} />}
      {children !== undefined && children !== null && <span class="keldra-bouton__texte">{children}</span>}
    </button>
  );
}
