// Automatic lock of the main device's interface: after 15 minutes without a pointer or key press,
// or after 15 minutes in the background. Runs only while an account is unlocked.

export const LIMITE_INACTIVITE_MS = 900_000;
export const LIMITE_ARRIERE_PLAN_MS = 900_000;
export const INTERVALLE_CONTROLE_MS = 15_000;

export const RAISONS_VERROUILLAGE = {
  demarrage: "Saisissez votre code PIN à 6 chiffres pour accéder à vos données locales.",
  inactivite: "Verrouillage automatique après 15 minutes d'inactivité.",
  arrierePlan: "Verrouillage automatique après 15 minutes en arrière-plan.",
  manuel: "Session verrouillée manuellement.",
} as const;

/** What the watch listens to and counts with; the page's by default, fakes in tests. */
export interface EnvironnementSurveillance {
  /** Receives pointer and key presses. */
  fenetre: EventTarget;
  /** Receives visibility changes and tells whether the page is hidden. */
  document: EventTarget & { readonly hidden: boolean };
  maintenant(): number;
  repeter(action: () => void, intervalleMs: number): () => void;
}

export function environnementPage(): EnvironnementSurveillance {
  return {
    fenetre: window,
    document,
    maintenant: () => Date.now(),
    repeter: (action, intervalleMs) => {
      const id = window.setInterval(action, intervalleMs);
      return () => window.clearInterval(id);
    },
  };
}

export class SurveillanceVerrou {
  private derniereActivite = 0;
  private cacheDepuis: number | undefined;
  private arretMinuterie: (() => void) | undefined;

  constructor(
    private readonly env: EnvironnementSurveillance,
    private readonly verrouiller: (raison: string) => void,
  ) {}

  get active(): boolean {
    return this.arretMinuterie !== undefined;
  }

  /** At unlock and at owner creation: the inactivity clock starts now. */
  demarrer(): void {
    this.derniereActivite = this.env.maintenant();
    this.cacheDepuis = this.env.document.hidden ? this.env.maintenant() : undefined;
    if (this.active) return;
    for (const type of ["pointerdown", "keydown"]) this.env.fenetre.addEventListener(type, this.surActivite, true);
    this.env.document.addEventListener("visibilitychange", this.surVisibilite);
    this.arretMinuterie = this.env.repeter(this.controler, INTERVALLE_CONTROLE_MS);
  }

  arreter(): void {
    if (!this.arretMinuterie) return;
    this.arretMinuterie();
    this.arretMinuterie = undefined;
    this.cacheDepuis = undefined;
    for (const type of ["pointerdown", "keydown"]) this.env.fenetre.removeEventListener(type, this.surActivite, true);
    this.env.document.removeEventListener("visibilitychange", this.surVisibilite);
  }

  private readonly surActivite = () => {
    this.derniereActivite = this.env.maintenant();
  };

  private readonly controler = () => {
    if (this.env.maintenant() - this.derniereActivite >= LIMITE_INACTIVITE_MS) this.declencher(RAISONS_VERROUILLAGE.inactivite);
  };

  private readonly surVisibilite = () => {
    if (this.env.document.hidden) {
      this.cacheDepuis = this.env.maintenant();
      return;
    }
    const depuis = this.cacheDepuis;
    this.cacheDepuis = undefined;
    if (depuis !== undefined && this.env.maintenant() - depuis >= LIMITE_ARRIERE_PLAN_MS) this.declencher(RAISONS_VERROUILLAGE.arrierePlan);
  };

  private declencher(raison: string): void {
    this.arreter();
    this.verrouiller(raison);
  }
}
