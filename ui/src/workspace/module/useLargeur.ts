import { useEffect, useState } from "preact/hooks";

export const LARGEUR_TELEPHONE = 640;
/** Below this width the table's columns no longer fit beside the side bar: the list shows rows. */
export const LARGEUR_LISTE_LIGNES = 1000;

/** True while the window is narrower than `seuil` px; follows resizes. */
export function useSousLargeur(seuil: number): boolean {
  const [sous, setSous] = useState(() => window.innerWidth < seuil);
  useEffect(() => {
    const suivre = () => setSous(window.innerWidth < seuil);
    window.addEventListener("resize", suivre);
    window.addEventListener("orientationchange", suivre);
    suivre();
    return () => {
      window.removeEventListener("resize", suivre);
      window.removeEventListener("orientationchange", suivre);
    };
  }, [seuil]);
  return sous;
}

/** True while the window is narrower than the phone breakpoint. */
export const useTelephone = () => useSousLargeur(LARGEUR_TELEPHONE);
