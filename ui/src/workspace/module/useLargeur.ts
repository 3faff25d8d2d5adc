import { useEffect, useState } from "preact/hooks";

export const LARGEUR_TELEPHONE = 640;

/** True while the window is narrower than the phone breakpoint; follows resizes. */
export function useTelephone(): boolean {
  const [telephone, setTelephone] = useState(() => window.innerWidth < LARGEUR_TELEPHONE);
  useEffect(() => {
    const suivre = () => setTelephone(window.innerWidth < LARGEUR_TELEPHONE);
    window.addEventListener("resize", suivre);
    window.addEventListener("orientationchange", suivre);
    suivre();
    return () => {
      window.removeEventListener("resize", suivre);
      window.removeEventListener("orientationchange", suivre);
    };
  }, []);
  return telephone;
}
