// The application's mark and the header's title: the application's name, or what the screen names.
import { useLayoutEffect, useRef } from "preact/hooks";
import { reduireElement, retablirElement } from "../../../composants";
import { IDENTITE } from "../../../identite";

export function TitreApplication({ compacte, editeur, titre = IDENTITE.nom }: { compacte: boolean; editeur: boolean; titre?: string }) {
  const nom = useRef<HTMLSpanElement>(null);

  // A new text needs its own size: a long view title shrinks where the application's name did not.
  useLayoutEffect(() => {
    const element = nom.current;
    if (!element) return;
    const ajuster = () => (compacte ? reduireElement(element, { taillePlusGrande: 16.5, taillePlusPetite: 10 }) : retablirElement(element));
    ajuster();
    window.addEventListener("resize", ajuster);
    return () => window.removeEventListener("resize", ajuster);
  }, [compacte, titre]);

  return (
    <div class="keldra-marque">
      <img class="keldra-marque__logo" src="/favicon.svg" alt="" aria-hidden="true" width={34} height={34} />
      {editeur && (
        <span class="keldra-marque__plaque">
          <img src="/logo-editeur.svg" alt="KELDRA" width={58} height={29} />
        </span>
      )}
      <span ref={nom} class="keldra-marque__nom">
        {titre}
      </span>
    </div>
  );
}
