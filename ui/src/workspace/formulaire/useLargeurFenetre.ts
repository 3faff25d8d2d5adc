import { useEffect, useState } from "preact/hooks";

/** The window's width in px, followed on resize and orientation change. */
export function useLargeurFenetre(): number {
  const [largeur, setLargeur] = useState(() => window.innerWidth);
  useEffect(() => {
    const suivre = () => setLargeur(window.innerWidth);
    window.addEventListener("resize", suivre);
    window.addEventListener("orientationchange", suivre);
    return () => {
      window.removeEventListener("resize", suivre);
      window.removeEventListener("orientationchange", suivre);
    };
  }, []);
  return largeur;
}
