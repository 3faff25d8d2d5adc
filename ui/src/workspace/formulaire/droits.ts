// Refusals for users who may only read: the form is neither opened nor saved for them.

export const REFUS_CREATION = "Rôle Lecteur : la création d'enregistrements n'est pas autorisée.";
export const REFUS_MODIFICATION = "Rôle Lecteur : la modification n'est pas autorisée.";
export const REFUS_ENREGISTREMENT = "Rôle Lecteur : enregistrement refusé (lecture seule).";

/** Why the form may not open for this user, or null when it may. */
export function refusOuverture(peutEcrire: boolean, edition: boolean): string | null {
  if (peutEcrire) return null;
  return edition ? REFUS_MODIFICATION : REFUS_CREATION;
}
