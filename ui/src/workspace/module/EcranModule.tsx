// The screen of one module; for now it shows the module's title.
import type { ContexteModule } from "../contrat";

export function EcranModule({ contexte }: { contexte: ContexteModule }) {
  return (
    <section class="keldra-ecran">
      <h1 class="keldra-ecran__titre">{contexte.definition.nom}</h1>
    </section>
  );
}
