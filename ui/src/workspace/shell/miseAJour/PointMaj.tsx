// The gold dot placed after every entry that opens the update screen while a check is due.
import "./maj.css";
import { useApplication } from "../contexte";
import type { ActionEntree } from "../navigation/menus";

export const TITRE_POINT_MAJ = "Pensez à vérifier les mises à jour si vous le souhaitez";

export const ouvreMisesAJour = (action: ActionEntree): boolean => action.type === "ecran" && action.ecran === "mises_a_jour";

export function PointMaj() {
  const { maj } = useApplication();
  if (!maj.rappel.value) return null;
  return <span class="keldra-point-maj" title={TITRE_POINT_MAJ} aria-hidden="true" />;
}
