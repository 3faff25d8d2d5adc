// The buttons of the module screen, as data: each place lists its actions from the user's
// rights, so a later feature (documents, CSV, WhatsApp, alignment) joins with one entry.

import type { Droits as DroitsRole } from "../../access";
import type { VarianteBouton } from "../../composants";

export interface ActionEcran {
  /** Stable key, also used by tests. */
  id: string;
  libelle: string;
  /** Accessible name when the visible text is not enough. */
  nomAccessible?: string;
  variante?: VarianteBouton;
  icone?: string;
  desactivee?: boolean;
  executer: () => void;
}

export type Droits = Pick<DroitsRole, "peutEcrire" | "peutSupprimer">;

/** Tools beside the module title, acting on the visible list. */
export function outilsListe(): ActionEcran[] {
  return [];
}

export function actionsSelection(
  droits: Droits,
  n: number,
  operations: { supprimer: () => void },
): ActionEcran[] {
  const actions: ActionEcran[] = [];
  if (droits.peutSupprimer) {
    actions.push({ id: "supprimer", libelle: `Supprimer (${n})`, variante: "danger", icone: "corbeille", executer: operations.supprimer });
  }
  return actions;
}

export function entreesMenuLigne(
  droits: Droits,
  operations: { ouvrir: () => void; modifier: () => void; supprimer: () => void },
): ActionEcran[] {
  const entrees: ActionEcran[] = [{ id: "ouvrir", libelle: "Ouvrir la fiche détaillée", executer: operations.ouvrir }];
  if (droits.peutEcrire) entrees.push({ id: "modifier", libelle: "Modifier l'enregistrement", icone: "crayon", executer: operations.modifier });
  if (droits.peutSupprimer) {
    entrees.push({ id: "supprimer", libelle: "Supprimer", variante: "danger-discret", icone: "corbeille", executer: operations.supprimer });
  }
  return entrees;
}

export function actionsFiche(
  droits: Droits,
  operations: { modifier: () => void; supprimer: () => void },
): ActionEcran[] {
  const actions: ActionEcran[] = [];
  if (droits.peutSupprimer) {
    actions.push({ id: "supprimer", libelle: "Supprimer", variante: "danger-discret", icone: "corbeille", executer: operations.supprimer });
  }
  if (droits.peutEcrire) actions.push({ id: "modifier", libelle: "Modifier", variante: "primaire", icone: "crayon", executer: operations.modifier });
  return actions;
}
