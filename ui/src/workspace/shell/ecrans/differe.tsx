// Screens loaded when first shown, so that the start of the application carries only what the
// dashboard needs.
import type { ComponentType } from "preact";
import { useEffect, useState } from "preact/hooks";
import { LigneStatut } from "../../../composants";

export function differe<P extends object>(charger: () => Promise<ComponentType<P>>): ComponentType<P> {
  let composant: ComponentType<P> | undefined;
  let chargement: Promise<ComponentType<P>> | undefined;

  return function EcranDiffere(proprietes: P) {
    const [, rafraichir] = useState(0);
    const [erreur, setErreur] = useState("");

    useEffect(() => {
      if (composant) return;
      let actif = true;
      chargement ??= charger();
      chargement.then(
        (c) => {
          composant = c;
          if (actif) rafraichir((n) => n + 1);
        },
        (e: unknown) => {
          // A failed load may succeed on the next visit.
          chargement = undefined;
          if (actif) setErreur(`Écran indisponible : ${e instanceof Error ? e.message : String(e)}`);
        },
      );
      return () => {
        actif = false;
      };
    }, []);

    if (composant) {
      const Composant = composant;
      return <Composant {...proprietes} />;
    }
    return <div class="keldra-ecran">{erreur ? <LigneStatut ton="erreur">{erreur}</LigneStatut> : <LigneStatut>Chargement…</LigneStatut>}</div>;
  };
}
