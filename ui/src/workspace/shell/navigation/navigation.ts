// Navigation state of the workspace: current screen and module, back stack, drawers, the module
// screen's unsaved-form flag, sub-view and its title, and the navigation held by the unsaved-changes guard.
import { batch, signal, type ReadonlySignal } from "@preact/signals";
import type { Droits } from "../../../access";
import { coucheSurPage, EVENEMENTS_RETOUR, type Couche } from "../../../composants";
import { CATALOGUE, moduleParId } from "../../../data";
import { depiler, empiler, peutOuvrir, type Emplacement } from "./emplacement";
import type { Ecran } from "./ecrans";

export type Tiroir = "modules" | "plus";

export interface OptionsNavigation {
  droits: ReadonlySignal<Droits>;
  collaborateur: boolean;
  /** Refreshes the record counts. */
  recompter: () => void;
  /** Where the back events of the sub-views are fired; the window by default. */
  cibleEvenements?: EventTarget;
  /** Whether a layer of another part is on screen. */
  coucheOuverte?: (couche: Couche) => boolean;
  /** Closes the viewer of a screen's document request; false when none is open. */
  fermerDemandeDocument?: () => boolean;
  defilerEnHaut?: () => void;
}

export interface Navigation {
  readonly ecran: ReadonlySignal<Ecran>;
  readonly moduleId: ReadonlySignal<string>;
  readonly pile: ReadonlySignal<readonly Emplacement[]>;
  readonly tiroir: ReadonlySignal<Tiroir | null>;
  readonly barreRepliee: ReadonlySignal<boolean>;
  readonly formulaireModifie: ReadonlySignal<boolean>;
  readonly sousVue: ReadonlySignal<string>;
  /** The title of what the module screen shows, for the header. */
  readonly titreVue: ReadonlySignal<string>;
  /** True while a save of the module screen's form awaits the store. */
  readonly enregistrementEnCours: ReadonlySignal<boolean>;
  /** True while the unsaved-changes guard dialog waits for an answer. */
  readonly gardeOuverte: ReadonlySignal<boolean>;
  readonly modeFormation: ReadonlySignal<boolean>;
  /** Grows at every arrival on a screen, so that screens reload what they show. */
  readonly arrivee: ReadonlySignal<number>;

  allerA(cible: Ecran, reinitialiser?: boolean): void;
  ouvrirModule(id: string): void;
  /** The back handling, as for a "keldra-back" event. */
  retour(): void;
  continuerSaisie(): void;
  quitterSansEnregistrer(): void;
  basculerTiroir(tiroir: Tiroir): void;
  fermerTiroirs(): void;
  basculerBarre(): void;
  signalerFormulaire(modifie: boolean): void;
  signalerSousVue(vue: string, titre: string): void;
  signalerEnregistrement(enCours: boolean): void;
  demarrerFormation(moduleId: string): void;
  arreterFormation(): void;
  /**
   * Unlocking shows the dashboard. The stack stays as it was for the account that locked; another
   * account starts from an empty one (`pileNeuve`). `recompter` replaces the usual recount.
   */
  afficherAccueil(options?: { recompter?: () => void; pileNeuve?: boolean }): void;
}

export function creerNavigation(options: OptionsNavigation): Navigation {
  const ecran = signal<Ecran>("accueil");
  const moduleId = signal<string>(CATALOGUE[0]?.id ?? "");
  const pile = signal<readonly Emplacement[]>([]);
  const tiroir = signal<Tiroir | null>(null);
  const barreRepliee = signal(false);
  const formulaireModifie = signal(false);
  const sousVue = signal("liste");
  const titreVue = signal("");
  const enregistrementEnCours = signal(false);
  const enAttente = signal<(() => void) | null>(null);
  const gardeOuverte = signal(false);
  const modeFormation = signal(false);
  const arrivee = signal(0);
  const cible = options.cibleEvenements ?? (typeof window !== "undefined" ? window : new EventTarget());
  const coucheOuverte = options.coucheOuverte ?? coucheSurPage;
  const defiler = options.defilerEnHaut ?? (() => typeof window !== "undefined" && window.scrollTo?.(0, 0));

  const courant = (): Emplacement => (ecran.value === "module" ? { ecran: "module", moduleId: moduleId.value } : { ecran: ecran.value });

  /** Holds the navigation behind the guard when the module screen has unsaved changes. */
  function garde(suite: () => void): boolean {
    if (ecran.value !== "module" || !formulaireModifie.value) return false;
    batch(() => {
      tiroir.value = null;
      enAttente.value = suite;
      gardeOuverte.value = true;
    });
    return true;
  }

  // Every way onto a screen ends here (menus, back stack, history gesture, held navigation): the
  // rights are those of the account current now, not of the one that filled the stack.
  function arriver(demande: Emplacement): void {
    const emplacement: Emplacement = peutOuvrir(demande.ecran, options.droits.value, options.collaborateur) ? demande : { ecran: "accueil" };
    batch(() => {
      formulaireModifie.value = false;
      enregistrementEnCours.value = false;
      sousVue.value = "liste";
      if (emplacement.moduleId !== undefined) moduleId.value = emplacement.moduleId;
      ecran.value = emplacement.ecran;
      // Until the module screen reports its view, the header shows its list's title.
      titreVue.value = emplacement.ecran === "module" ? (moduleParId(moduleId.value)?.nom ?? "") : "";
      tiroir.value = null;
      arrivee.value++;
    });
    defiler();
    if (emplacement.ecran === "accueil") options.recompter();
  }

  function allerA(cibleEcran: Ecran, reinitialiser = false): void {
    if (!peutOuvrir(cibleEcran, options.droits.value, options.collaborateur)) return;
    if (garde(() => allerA(cibleEcran, reinitialiser))) return;
    pile.value = reinitialiser || cibleEcran === "accueil" ? [] : empiler(pile.value, courant(), { ecran: cibleEcran });
    arriver({ ecran: cibleEcran });
  }

  function ouvrirModule(id: string): void {
    if (!moduleParId(id)) return;
    if (garde(() => ouvrirModule(id))) return;
    pile.value = empiler(pile.value, courant(), { ecran: "module", moduleId: id });
    arriver({ ecran: "module", moduleId: id });
  }

  function fermerGarde(): void {
    batch(() => {
      enAttente.value = null;
      gardeOuverte.value = false;
    });
  }

  function retour(): void {
    if (options.fermerDemandeDocument?.()) return;
    if (coucheOuverte("visionneuse")) {
      if (!cible.dispatchEvent(new Event(EVENEMENTS_RETOUR.visionneuse, { cancelable: true }))) return;
    }
    if (coucheOuverte("calendrier")) {
      cible.dispatchEvent(new Event(EVENEMENTS_RETOUR.calendrier));
      return;
    }
    if (gardeOuverte.value) {
      fermerGarde();
      return;
    }
    if (tiroir.value !== null) {
      tiroir.value = null;
      return;
    }
    if (!cible.dispatchEvent(new Event(EVENEMENTS_RETOUR.module, { cancelable: true }))) return;
    const { precedent, pile: reste } = depiler(pile.value, courant());
    if (!precedent) return;
    pile.value = reste;
    arriver(precedent);
  }

  return {
    ecran,
    moduleId,
    pile,
    tiroir,
    barreRepliee,
    formulaireModifie,
    sousVue,
    titreVue,
    enregistrementEnCours,
    gardeOuverte,
    modeFormation,
    arrivee,
    allerA,
    ouvrirModule,
    retour,
    continuerSaisie: fermerGarde,
    // Leaving while the store has not answered would show an abandoned form whose save lands after.
    quitterSansEnregistrer() {
      if (enregistrementEnCours.value) return;
      const suite = enAttente.value;
      fermerGarde();
      formulaireModifie.value = false;
      suite?.();
    },
    basculerTiroir(quel) {
      tiroir.value = tiroir.value === quel ? null : quel;
    },
    fermerTiroirs() {
      tiroir.value = null;
    },
    basculerBarre() {
      barreRepliee.value = !barreRepliee.value;
    },
    signalerFormulaire(modifie) {
      formulaireModifie.value = modifie;
    },
    signalerSousVue(vue, titre) {
      batch(() => {
        sousVue.value = vue;
        titreVue.value = titre;
      });
    },
    signalerEnregistrement(enCours) {
      enregistrementEnCours.value = enCours;
    },
    demarrerFormation(id) {
      batch(() => {
        if (moduleParId(id)) moduleId.value = id;
        modeFormation.value = true;
      });
    },
    arreterFormation() {
      modeFormation.value = false;
    },
    afficherAccueil({ recompter = options.recompter, pileNeuve = false } = {}) {
      batch(() => {
        if (pileNeuve) pile.value = [];
        formulaireModifie.value = false;
        enregistrementEnCours.value = false;
        sousVue.value = "liste";
        titreVue.value = "";
        ecran.value = "accueil";
        tiroir.value = null;
        enAttente.value = null;
        gardeOuverte.value = false;
        arrivee.value++;
      });
      recompter();
    },
  };
}
