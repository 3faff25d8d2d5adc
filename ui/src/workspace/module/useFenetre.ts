import { useLayoutEffect, useRef, useState } from "preact/hooks";
import { calculerFenetre, type Fenetre } from "./fenetre";

/**
 * The rows to draw for a list of `total` rows of `hauteurLigne` px. The list scrolls with the
 * page (or any scrolling frame around it): its position is read from the rows' container
 * against the viewport, on every scroll in capture phase and on resize.
 */
export function useFenetre<E extends HTMLElement>(total: number, hauteurLigne: number) {
  const conteneur = useRef<E>(null);
  const [fenetre, setFenetre] = useState<Fenetre>(() => calculerFenetre(0, window.innerHeight, hauteurLigne, total));

  useLayoutEffect(() => {
    const mesurer = () => {
      const element = conteneur.current;
      if (!element) return;
      const haut = element.getBoundingClientRect().top;
      const suivante = calculerFenetre(-haut, window.innerHeight - Math.max(0, haut), hauteurLigne, total);
      setFenetre((actuelle) =>
        actuelle.debut === suivante.debut && actuelle.fin === suivante.fin && actuelle.espaceApres === suivante.espaceApres
          ? actuelle
          : suivante,
      );
    };
    mesurer();
    document.addEventListener("scroll", mesurer, { capture: true, passive: true });
    window.addEventListener("resize", mesurer);
    return () => {
      document.removeEventListener("scroll", mesurer, { capture: true });
      window.removeEventListener("resize", mesurer);
    };
  }, [total, hauteurLigne]);

  return { conteneur, fenetre };
}
