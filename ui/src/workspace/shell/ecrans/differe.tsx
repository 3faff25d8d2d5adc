// Screens loaded when first shown, so that the start of the application carries only what the
// dashboard needs.
import type { ComponentType } from "preact";
import { useEffect, useState } from "preact/hooks";
import { LigneStatut } from "../../../composants";

/** A screen loaded on first use, or earlier through `precharger`. */
export type EcranDiffere<P extends object> = ComponentType<P> & {
  /** Loads the screen's code now; a failure is left for the visit to report. */
  precharger(): void;
};

export function differe<P extends object>(charger: () => Promise<ComponentType<P>>): EcranDiffere<P> {
  let composant: ComponentType<P> | undefined;
  let chargement: Promise<ComponentType<P>> | undefined;

  function precharger(): void {
    if (composant || chargement) return;
    chargement = charger();
    chargement.then(
      (c) => {
        composant = c;
      },
      () => {
        chargement = undefined;
      },
    );
  }

  function EcranDiffere(proprietes: P) {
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
  }
  return Object.assign(EcranDiffere, { precharger });
}
