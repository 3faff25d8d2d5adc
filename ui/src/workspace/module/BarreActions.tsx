// A row of data-driven buttons (selection bar, tools).

import { Bouton } from "../../composants";
import type { ActionEcran } from "./actions";

export function BoutonsActions({ actions, taille = "normale" }: { actions: readonly ActionEcran[]; taille?: "petite" | "normale" }) {
  return (
    <>
      {actions.map((action) => (
        <Bouton
          key={action.id}
          variante={action.variante ?? "secondaire"}
          taille={taille}
          icone={action.icone}
          disabled={action.desactivee}
          aria-label={action.nomAccessible}
          aria-pressed={action.enfonce}
          title={action.titre}
          onClick={action.executer}
        >
          {action.libelle}
        </Bouton>
      ))}
    </>
  );
}
