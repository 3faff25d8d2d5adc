// The application's mark and name, as at the top of every face.
import { useLayoutEffect, useRef } from "preact/hooks";
import { reduireElement, retablirElement } from "../../../composants";
import { IDENTITE } from "../../../identite";

export function TitreApplication({ compacte, editeur }: { compacte: boolean; editeur: boolean }) {
  const titre = useRef<HTMLSpanElement>(null);

  useLayoutEffect(() => {
    const element = titre.current;
    if (!element) return;
    const ajuster = () => (compacte ? reduireElement(element, { taillePlusGrande: 16.5, taillePlusPetite: 10 }) : retablirElement(element));
    ajuster();
    window.addEventListener("resize", ajuster);
    return () => window.removeEventListener("resize", ajuster);
  }, [compacte]);

  return (
    <div class="keldra-marque">
      <img class="keldra-marque__logo" src="/favicon.svg" alt="" aria-hidden="true" width={34} height={34} />
      {editeur && (
        <span class="keldra-marque__plaque">
          <img src="/logo-editeur.svg" alt="KELDRA" width={58} height={29} />
        </span>
      )}
      <span ref={titre} class="keldra-marque__nom">
        {IDENTITE.nom}
      </span>
    </div>
  );
}
