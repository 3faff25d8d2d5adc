// The row menu of the phone list, as a bottom sheet titled with the record's label.

import { useEffect, useId, useRef } from "preact/hooks";
import { Bouton } from "../../composants";
import type { ActionEcran } from "./actions";

export interface ProprietesMenuLigne {
  libelle: string;
  entrees: readonly ActionEcran[];
  onFermer: () => void;
}

export function MenuLigne({ libelle, entrees, onFermer }: ProprietesMenuLigne) {
  const id = useId();
  const feuille = useRef<HTMLDivElement>(null);

  useEffect(() => {
    const avant = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    feuille.current?.querySelector<HTMLElement>(".keldra-module-feuille__entrees button")?.focus();
    return () => avant?.focus();
  }, []);

  return (
    <div
      class="keldra-voile keldra-module-voile-feuille"
      onClick={(e) => {
        if (e.target === e.currentTarget) onFermer();
      }}
    >
      <div
        ref={feuille}
        class="keldra-module-feuille"
        role="dialog"
        aria-modal="true"
        aria-labelledby={`${id}-titre`}
        onKeyDown={(e) => {
          if (e.key === "Escape") {
            e.preventDefault();
            onFermer();
          }
        }}
      >
        <div class="keldra-module-barre-vue">
          <Bouton variante="discret" taille="petite" icone="retour" onClick={onFermer}>
            Retour
          </Bouton>
          <h2 id={`${id}-titre`} class="keldra-module-barre-vue__titre">
            {libelle}
          </h2>
          <Bouton variante="discret" taille="petite" onClick={onFermer}>
            Fermer
          </Bouton>
        </div>
        <div class="keldra-module-feuille__entrees">
          {entrees.map((entree) => (
            <Bouton
              key={entree.id}
              variante={entree.variante ?? "discret"}
              icone={entree.icone}
              pleineLargeur
              disabled={entree.desactivee}
              aria-label={entree.nomAccessible}
              onClick={() => {
                onFermer();
                entree.executer();
              }}
            >
              {entree.libelle}
            </Bouton>
          ))}
        </div>
      </div>
    </div>
  );
}
