import { useEffect, useRef } from "preact/hooks";
import { lireDefilement } from "./defilement";

/**
 * Hands the list's scroll position to `noter` while `actif`, at most once per frame: a fling
 * scrolls hundreds of pixels, and each reading walks up the page's styles. A frame still pending
 * when the list is left is dropped, so the scroll reset for the record view never counts.
 */
export function useSuiviDefilement(
  racine: { current: HTMLElement | null },
  actif: boolean,
  noter: (position: number) => void,
): void {
  const suivi = useRef({ actif, noter });
  suivi.current = { actif, noter };

  useEffect(() => {
    if (!actif) return;
    let image: number | null = null;
    const planifier = () => {
      if (image !== null) return;
      image = requestAnimationFrame(() => {
        image = null;
        if (suivi.current.actif) suivi.current.noter(lireDefilement(racine.current));
      });
    };
    document.addEventListener("scroll", planifier, { capture: true, passive: true });
    return () => {
      document.removeEventListener("scroll", planifier, { capture: true });
      if (image !== null) cancelAnimationFrame(image);
    };
  }, [actif]);
}
