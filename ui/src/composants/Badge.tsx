// A small rounded label in one of the status colours.
import type { ComponentChildren } from "preact";

export type TonStatut = "vert" | "orange" | "rouge" | "gris" | "bleu" | "accent";

export function Badge({ ton = "gris", children, titre }: { ton?: TonStatut; children: ComponentChildren; titre?: string }) {
  return (
    <span class={`keldra-badge keldra-badge--${ton}`} title={titre}>
      {children}
    </span>
  );
}
