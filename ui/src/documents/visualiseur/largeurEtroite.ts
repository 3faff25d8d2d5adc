// Phone widths, where the viewer fills the window and keeps its controls on one row.
import { useEffect, useState } from "preact/hooks";

const REQUETE_ETROITE = "(max-width: 639px)";

const requete = () => (typeof window === "undefined" ? undefined : window.matchMedia?.(REQUETE_ETROITE));

export function useLargeurEtroite(): boolean {
  const [etroite, setEtroite] = useState(() => requete()?.matches ?? false);
  useEffect(() => {
    const liste = requete();
    if (!liste) return;
    const suivre = () => setEtroite(liste.matches);
    suivre();
    liste.addEventListener("change", suivre);
    return () => liste.removeEventListener("change", suivre);
  }, []);
  return etroite;
}
