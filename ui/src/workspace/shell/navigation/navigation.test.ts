import { signal } from "@preact/signals";
import { describe, expect, it, vi } from "vitest";
import { droitsDe } from "../../../access";
import { EVENEMENTS_RETOUR, type Couche } from "../../../composants";
import { CATALOGUE } from "../../../data";
import { depiler, empiler, memeEmplacement, peutOuvrir, type Emplacement } from "./emplacement";
import type { Ecran } from "./ecrans";
import { creerNavigation } from "./navigation";

function preparer(role = "proprietaire", couches: Couche[] = []) {
  const evenements = new EventTarget();
  const recompter = vi.fn();
  const navigation = creerNavigation({
    droits: signal(droitsDe(role)),
    collaborateur: false,
    recompter,
    cibleEvenements: evenements,
    coucheOuverte: (c) => couches.includes(c),
    defilerEnHaut: () => undefined,
  });
  const ici = (): Emplacement =>
    navigation.ecran.value === "module" ? { ecran: "module", moduleId: navigation.moduleId.value } : { ecran: navigation.ecran.value };
  return { navigation, evenements, recompter, ici };
}

const SECONDAIRES: Ecran[] = ["parametres", "mises_a_jour", "equipe", "journal", "formation", "aide", "apropos"];

describe("back stack rule", () => {
  it("45 navigations keep the last 40; back walks them, lands on the dashboard, then does nothing", () => {
    const { navigation, ici, recompter } = preparer();
    const cibles: Emplacement[] = [
      ...SECONDAIRES.map((ecran): Emplacement => ({ ecran })),
      ...CATALOGUE.map((m): Emplacement => ({ ecran: "module", moduleId: m.id })),
    ];
    const visites: Emplacement[] = [];
    for (let i = 0; i < 45; i++) {
      const cible = cibles[i % cibles.length] as Emplacement;
      visites.push(ici());
      if (cible.ecran === "module") navigation.ouvrirModule(cible.moduleId as string);
      else navigation.allerA(cible.ecran);
      expect(memeEmplacement(ici(), cible)).toBe(true);
    }
    expect(navigation.pile.value).toHaveLength(40);
    expect(navigation.pile.value).toEqual(visites.slice(5));

    for (const attendu of visites.slice(5).reverse()) {
      navigation.retour();
      expect(ici()).toEqual(attendu);
    }
    expect(navigation.pile.value).toEqual([]);
    recompter.mockClear();
    navigation.retour();
    expect(ici()).toEqual({ ecran: "accueil" });
    expect(recompter).toHaveBeenCalledOnce();
    navigation.retour();
    expect(ici()).toEqual({ ecran: "accueil" });
  });

  it("navigating to the screen already shown pushes nothing", () => {
    const { navigation } = preparer();
    navigation.allerA("aide");
    navigation.allerA("aide");
    navigation.ouvrirModule("module1");
    navigation.ouvrirModule("module1");
    expect(navigation.pile.value).toEqual([{ ecran: "accueil" }, { ecran: "aide" }]);
  });

  it("going to the dashboard or resetting empties the stack", () => {
    const { navigation } = preparer();
    navigation.allerA("aide");
    navigation.allerA("formation");
    navigation.allerA("apropos", true);
    expect(navigation.pile.value).toEqual([]);
    navigation.allerA("aide");
    navigation.allerA("accueil");
    expect(navigation.pile.value).toEqual([]);
  });

  it("pure rules: equality ignores missing values; the pop falls back to the parent of a sub-part", () => {
    expect(memeEmplacement({ ecran: "aide", sousRubrique: "" }, { ecran: "aide" })).toBe(true);
    expect(empiler([], { ecran: "aide" }, { ecran: "aide", sousRubrique: "" })).toEqual([]);
    expect(depiler([], { ecran: "module", moduleId: "module5", sousRubrique: "jour" })).toEqual({
      precedent: { ecran: "module", moduleId: "module5" },
      pile: [],
    });
    expect(depiler([], { ecran: "accueil" })).toEqual({ pile: [] });
  });

  it("an unknown module opens nothing", () => {
    const { navigation, ici } = preparer();
    navigation.ouvrirModule("inconnu");
    expect(ici()).toEqual({ ecran: "accueil" });
  });
});

describe("rights", () => {
  it.each([
    ["gestionnaire", { parametres: false, equipe: false, journal: true }],
    ["operateur", { parametres: false, equipe: false, journal: false }],
    ["lecteur", { parametres: false, equipe: false, journal: false }],
    ["proprietaire", { parametres: true, equipe: true, journal: true }],
  ] as const)("a %s opens only the screens it may", (role, attendus) => {
    for (const [ecran, permis] of Object.entries(attendus)) {
      const { navigation } = preparer(role);
      navigation.allerA("aide");
      navigation.allerA(ecran as Ecran);
      expect(navigation.ecran.value).toBe(permis ? ecran : "aide");
      expect(navigation.pile.value).toHaveLength(permis ? 2 : 1);
    }
  });

  it("every role of the main device opens the update screen, a collaborator's browser never", () => {
    expect(peutOuvrir("mises_a_jour", droitsDe("lecteur"), false)).toBe(true);
    expect(peutOuvrir("mises_a_jour", droitsDe("proprietaire"), true)).toBe(false);
  });
});

describe("arrival checks the rights of the moment", () => {
  it("back onto a screen the account may no longer open lands on the dashboard", () => {
    const droits = signal(droitsDe("proprietaire"));
    const navigation = creerNavigation({
      droits,
      collaborateur: false,
      recompter: vi.fn(),
      cibleEvenements: new EventTarget(),
      coucheOuverte: () => false,
      defilerEnHaut: () => undefined,
    });
    navigation.allerA("parametres");
    navigation.allerA("journal");
    navigation.allerA("aide");
    droits.value = droitsDe("lecteur");
    navigation.retour();
    expect(navigation.ecran.value).toBe("accueil");
    expect(navigation.pile.value).toEqual([{ ecran: "accueil" }, { ecran: "parametres" }]);
    navigation.retour();
    expect(navigation.ecran.value).toBe("accueil");
  });
});

describe("unsaved-changes guard", () => {
  function surFormulaireModifie() {
    const materiel = preparer();
    materiel.navigation.ouvrirModule("module5");
    materiel.navigation.signalerSousVue("formulaire", "Nouveau — Opération de caisse");
    materiel.navigation.signalerFormulaire(true);
    materiel.navigation.allerA("equipe");
    return materiel;
  }

  it("holds a navigation away from a modified form; continuing leaves form and stack untouched", () => {
    const { navigation, ici } = surFormulaireModifie();
    expect(navigation.gardeOuverte.value).toBe(true);
    expect(ici()).toEqual({ ecran: "module", moduleId: "module5" });
    navigation.continuerSaisie();
    expect(navigation.gardeOuverte.value).toBe(false);
    expect(navigation.formulaireModifie.value).toBe(true);
    expect(navigation.sousVue.value).toBe("formulaire");
    expect(navigation.pile.value).toEqual([{ ecran: "accueil" }]);
  });

  it("leaving without saving performs the held navigation", () => {
    const { navigation, ici } = surFormulaireModifie();
    navigation.quitterSansEnregistrer();
    expect(ici()).toEqual({ ecran: "equipe" });
    expect(navigation.formulaireModifie.value).toBe(false);
    expect(navigation.sousVue.value).toBe("liste");
    expect(navigation.pile.value).toEqual([{ ecran: "accueil" }, { ecran: "module", moduleId: "module5" }]);
  });

  it("cannot leave while a save awaits the store; once it has answered, leaving works again", () => {
    const { navigation, ici } = surFormulaireModifie();
    navigation.signalerEnregistrement(true);
    navigation.quitterSansEnregistrer();
    expect(ici()).toEqual({ ecran: "module", moduleId: "module5" });
    expect(navigation.gardeOuverte.value).toBe(true);
    expect(navigation.formulaireModifie.value).toBe(true);

    navigation.signalerEnregistrement(false);
    navigation.quitterSansEnregistrer();
    expect(ici()).toEqual({ ecran: "equipe" });
  });

  it("guards opening another module and closes the drawers", () => {
    const { navigation } = preparer();
    navigation.ouvrirModule("module5");
    navigation.signalerFormulaire(true);
    navigation.basculerTiroir("modules");
    navigation.ouvrirModule("module4");
    expect(navigation.gardeOuverte.value).toBe(true);
    expect(navigation.tiroir.value).toBeNull();
    expect(navigation.moduleId.value).toBe("module5");
  });
});

describe("back handling", () => {
  it("with a drawer open only closes the drawer", () => {
    const { navigation, ici } = preparer();
    navigation.allerA("aide");
    navigation.basculerTiroir("plus");
    navigation.retour();
    expect(navigation.tiroir.value).toBeNull();
    expect(ici()).toEqual({ ecran: "aide" });
  });

  it("with the guard open only closes the guard", () => {
    const { navigation, ici } = preparer();
    navigation.ouvrirModule("module5");
    navigation.signalerFormulaire(true);
    navigation.allerA("aide");
    navigation.retour();
    expect(navigation.gardeOuverte.value).toBe(false);
    expect(ici()).toEqual({ ecran: "module", moduleId: "module5" });
    expect(navigation.formulaireModifie.value).toBe(true);
  });

  it("stops when the module screen cancels its event", () => {
    const { navigation, evenements, ici } = preparer();
    navigation.ouvrirModule("module5");
    evenements.addEventListener(EVENEMENTS_RETOUR.module, (e) => e.preventDefault());
    navigation.retour();
    expect(ici()).toEqual({ ecran: "module", moduleId: "module5" });
  });

  it("a viewer that cancels stops the handling; one that does not lets it go on", () => {
    const bloque = preparer("proprietaire", ["visionneuse"]);
    bloque.navigation.allerA("aide");
    bloque.evenements.addEventListener(EVENEMENTS_RETOUR.visionneuse, (e) => e.preventDefault());
    bloque.navigation.retour();
    expect(bloque.ici()).toEqual({ ecran: "aide" });

    const libre = preparer("proprietaire", ["visionneuse"]);
    libre.navigation.allerA("aide");
    libre.navigation.retour();
    expect(libre.ici()).toEqual({ ecran: "accueil" });
  });

  it("a document request's viewer is closed first, whole, before any other layer hears of it", () => {
    const evenements = new EventTarget();
    let ouverte = true;
    const navigation = creerNavigation({
      droits: signal(droitsDe("proprietaire")),
      collaborateur: false,
      recompter: vi.fn(),
      cibleEvenements: evenements,
      coucheOuverte: (c) => c === "visionneuse" && ouverte,
      fermerDemandeDocument: () => ouverte && !(ouverte = false),
      defilerEnHaut: () => undefined,
    });
    const visionneuse = vi.fn();
    evenements.addEventListener(EVENEMENTS_RETOUR.visionneuse, visionneuse);
    navigation.allerA("aide");
    navigation.retour();
    expect(ouverte).toBe(false);
    expect(visionneuse).not.toHaveBeenCalled();
    expect(navigation.ecran.value).toBe("aide");
    navigation.retour();
    expect(navigation.ecran.value).toBe("accueil");
  });

  it("a date picker on screen gets its event and nothing else happens", () => {
    const { navigation, evenements, ici } = preparer("proprietaire", ["calendrier"]);
    const calendrier = vi.fn();
    evenements.addEventListener(EVENEMENTS_RETOUR.calendrier, calendrier);
    navigation.allerA("aide");
    navigation.retour();
    expect(calendrier).toHaveBeenCalledOnce();
    expect((calendrier.mock.calls[0]?.[0] as Event).cancelable).toBe(false);
    expect(ici()).toEqual({ ecran: "aide" });
  });
});
