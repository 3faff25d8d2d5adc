// One line reporting an outcome; announced to assistive technology as it changes.
import type { ComponentChildren } from "preact";

export type TonMessage = "info" | "succes" | "erreur" | "attente" | "neutre";

export function LigneStatut({ ton = "neutre", children, centre = false }: { ton?: TonMessage; children: ComponentChildren; centre?: boolean }) {
  return (
    <p
      class={`keldra-statut keldra-statut--${ton}${centre ? " keldra-statut--centre" : ""}`}
      role={ton === "erreur" ? "alert" : "status"}
      aria-live={ton === "erreur" ? "assertive" : "polite"}
    >
      {children}
    </p>
  );
}
