import { useLayoutEffect, useRef, useState } from "preact/hooks";
import { calculerFenetre, type Fenetre } from "./fenetre";

interface Mesure {
  /** Top of the rows' container against the viewport, in px. */
  haut: number;
  hauteurFenetre: number;
}

function fenetrePour(mesure: Mesure, hauteurLigne: number, total: number): Fenetre {
  return calculerFenetre(-mesure.haut, mesure.hauteurFenetre - Math.max(0, mesure.haut), hauteurLigne, total);
}

/**
 * The rows to draw for a list of `total` rows of `hauteurLigne` px. The list scrolls with the
 * page (or any scrolling frame around it): its position is read from the rows' container
 * against the viewport, on every scroll in capture phase and on resize. The window is computed
 * while rendering from the last position read, so a list that changes without moving (a search
 * keystroke) is drawn in one pass.
 */
export function useFenetre<E extends HTMLElement>(total: number, hauteurLigne: number) {
  const conteneur = useRef<E>(null);
  const mesure = useRef<Mesure>({ haut: 0, hauteurFenetre: window.innerHeight });
  const [, redessiner] = useState(0);
  const fenetre = fenetrePour(mesure.current, hauteurLigne, total);

  useLayoutEffect(() => {
    const mesurer = () => {
      const element = conteneur.current;
      if (!element) return;
      const avant = fenetrePour(mesure.current, hauteurLigne, total);
      mesure.current = { haut: element.getBoundingClientRect().top, hauteurFenetre: window.innerHeight };
      const apres = fenetrePour(mesure.current, hauteurLigne, total);
      if (apres.debut !== avant.debut || apres.fin !== avant.fin) redessiner((n) => n + 1);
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
