// The shell's state, handed to every component of the frame and screen.
import { createContext } from "preact";
import { useContext } from "preact/hooks";
import { EVENEMENTS_RETOUR } from "../../composants";
import type { Application } from "./application";
import type { ActionEntree } from "./navigation/menus";

export const ContexteApplication = createContext<Application | null>(null);

export function useApplication(): Application {
  const application = useContext(ContexteApplication);
  if (!application) throw new Error("Application absente du contexte.");
  return application;
}

/** What the header's back button and the contextual bar's "Retour" do. */
export function demanderRetour(): void {
  window.dispatchEvent(new Event(EVENEMENTS_RETOUR.retour));
}

export function executer(application: Application, action: ActionEntree): void {
  if (action.type === "module") application.navigation.ouvrirModule(action.id);
  else application.navigation.allerA(action.ecran, action.reinitialiser ?? false);
}

/** Whether a menu entry points at what is on screen. */
export function estCourante(application: Application, action: ActionEntree): boolean {
  const { ecran, moduleId } = application.navigation;
  return action.type === "module" ? ecran.value === "module" && moduleId.value === action.id : ecran.value === action.ecran;
}
