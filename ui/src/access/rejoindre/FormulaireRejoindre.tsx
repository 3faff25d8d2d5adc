// The frame of both join tabs: the screen checks the fields itself, so the browser's own checks and
// its page submission stay out.
import type { ComponentChildren } from "preact";

export function FormulaireRejoindre({ surEnvoyer, children }: { surEnvoyer(): void; children: ComponentChildren }) {
  return (
    <form
      class="keldra-rejoindre__formulaire"
      noValidate
      onSubmit={(e) => {
        e.preventDefault();
        surEnvoyer();
      }}
    >
      {children}
    </form>
  );
}
