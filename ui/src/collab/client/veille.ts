// The session's clocks: the periodic cycle, and the idle watch that ends a session nobody touched
// for 5 minutes (also when the page comes back after being hidden that long).
import { MESSAGES } from "./messages";

export const PERIODE_SYNCHRONISATION_MS = 4000;
export const PERIODE_VEILLE_MS = 15_000;
export const INACTIVITE_MAX_MS = 300_000;

/** What the page offers the client: its events and whether it is hidden. */
export interface EnvironnementPage {
  ecouter(evenement: "pointerdown" | "keydown" | "visibilitychange", action: () => void): void;
  estCachee(): boolean;
}

export interface Horloges {
  maintenant: () => number;
  /** Runs `action` every `periodeMs`; gives the way to stop it. */
  repeter: (action: () => void, periodeMs: number) => () => void;
  page: EnvironnementPage;
}

export interface ActionsVeille {
  enSession(): boolean;
  cycle(): void;
  expirer(raison: string): void;
}

export interface Veille {
  /** Starts both clocks afresh, counting activity from now. */
  surveiller(): void;
  arreter(): void;
}

export function creerVeille(horloges: Horloges, actions: ActionsVeille): Veille {
  const { maintenant, page } = horloges;
  let derniereActivite = maintenant();
  let cacheeDepuis: number | null = null;
  let arrets: Array<() => void> = [];
  let ecouteInstallee = false;

  const marquerActivite = () => {
    derniereActivite = maintenant();
  };

  function ecouterPage(): void {
    if (ecouteInstallee) return;
    ecouteInstallee = true;
    page.ecouter("pointerdown", marquerActivite);
    page.ecouter("keydown", marquerActivite);
    page.ecouter("visibilitychange", () => {
      if (page.estCachee()) {
        cacheeDepuis = maintenant();
        return;
      }
      const depuis = cacheeDepuis;
      cacheeDepuis = null;
      if (actions.enSession() && depuis !== null && maintenant() - depuis >= INACTIVITE_MAX_MS) actions.expirer(MESSAGES.inactifCache);
    });
  }

  function arreter(): void {
    for (const arret of arrets) arret();
    arrets = [];
  }

  return {
    surveiller() {
      arreter();
      ecouterPage();
      marquerActivite();
      arrets.push(
        horloges.repeter(actions.cycle, PERIODE_SYNCHRONISATION_MS),
        horloges.repeter(() => {
          if (actions.enSession() && maintenant() - derniereActivite >= INACTIVITE_MAX_MS) actions.expirer(MESSAGES.inactif);
        }, PERIODE_VEILLE_MS),
      );
    },
    arreter,
  };
}
