// What a back request does on the module screen, in the order the user expects: the innermost
// layer first, then the sub-view, and only then the shell's own navigation.

export type Vue = "liste" | "formulaire" | "fiche";

export interface EtatCouches {
  vue: Vue;
  menuLigne: boolean;
  menuOutils: boolean;
  confirmationSuppression: boolean;
  apercu: boolean;
}

export type ActionRetour =
  | "fermerMenuLigne"
  | "transmettreAuFormulaire"
  | "fermerMenuOutils"
  | "fermerConfirmation"
  | "fermerApercu"
  | "retourListe"
  | null;

/**
 * The form owns its unsaved-changes dialog and guard, so while it is shown the request goes to
 * it; null leaves the request to the shell.
 */
export function actionRetour(etat: EtatCouches): ActionRetour {
  if (etat.menuLigne) return "fermerMenuLigne";
  if (etat.vue === "formulaire") return "transmettreAuFormulaire";
  if (etat.menuOutils) return "fermerMenuOutils";
  if (etat.confirmationSuppression) return "fermerConfirmation";
  if (etat.apercu) return "fermerApercu";
  if (etat.vue !== "liste") return "retourListe";
  return null;
}
