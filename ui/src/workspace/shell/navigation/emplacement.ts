// Locations and the back stack: pure rules, the navigation state applies them.
import type { Droits } from "../../../access";
import type { Ecran } from "./ecrans";

export interface Emplacement {
  ecran: Ecran;
  /** Only for "module". */
  moduleId?: string;
  sousRubrique?: string;
}

export const PILE_MAX = 40;

export function memeEmplacement(a: Emplacement, b: Emplacement): boolean {
  return a.ecran === b.ecran && (a.moduleId ?? "") === (b.moduleId ?? "") && (a.sousRubrique ?? "") === (b.sousRubrique ?? "");
}

/** The stack after leaving `courant` for `cible`: unchanged when they are the same place. */
export function empiler(pile: readonly Emplacement[], courant: Emplacement, cible: Emplacement, limite = PILE_MAX): Emplacement[] {
  if (memeEmplacement(courant, cible)) return [...pile];
  const suite = [...pile, { ...courant }];
  return suite.length > limite ? suite.slice(suite.length - limite) : suite;
}

/** Where back leads from `courant`, and the stack after it; none on the dashboard with an empty stack. */
export function depiler(pile: readonly Emplacement[], courant: Emplacement): { precedent?: Emplacement; pile: Emplacement[] } {
  if (pile.length > 0) return { precedent: pile[pile.length - 1], pile: pile.slice(0, -1) };
  if (courant.sousRubrique) {
    const precedent: Emplacement = { ecran: courant.ecran };
    if (courant.moduleId !== undefined) precedent.moduleId = courant.moduleId;
    return { precedent, pile: [] };
  }
  return courant.ecran === "accueil" ? { pile: [] } : { precedent: { ecran: "accueil" }, pile: [] };
}

/** Screens that need a right of the role, and that a collaborator device never opens. */
export function peutOuvrir(ecran: Ecran, droits: Droits, collaborateur: boolean): boolean {
  switch (ecran) {
    case "equipe":
      return droits.peutGererEquipe && !collaborateur;
    case "journal":
      return droits.peutVoirAudit && !collaborateur;
    case "parametres":
      return droits.peutGererParametres && !collaborateur;
    case "mises_a_jour":
      return !collaborateur;
    case "pointage":
      return droits.peutEcrire;
    default:
      return true;
  }
}
