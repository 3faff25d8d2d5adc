import { useEffect, useRef } from "preact/hooks";

/** Listens to the shell's back requests for the module screen; `gerer` cancels the ones it consumes. */
export function useRetourModule(gerer: (evenement: Event) => void): void {
  const dernier = useRef(gerer);
  dernier.current = gerer;
  useEffect(() => {
    const ecouter = (evenement: Event) => dernier.current(evenement);
    window.addEventListener("keldra-back-module", ecouter);
    return () => window.removeEventListener("keldra-back-module", ecouter);
  }, []);
}
