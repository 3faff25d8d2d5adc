// Failures of the local database, turned into the French text a screen shows.

/** A failure this layer detects itself, with its French explanation. */
export class ErreurDonnees extends Error {
  override name = "ErreurDonnees";
}

const CAUSES: Record<string, string> = {
  QuotaExceededError: "espace de stockage insuffisant sur l'appareil.",
  ConstraintError: "une entrée portant le même identifiant existe déjà.",
  DataCloneError: "une valeur ne peut pas être enregistrée telle quelle.",
  DataError: "identifiant ou valeur invalide.",
  InvalidStateError: "la base locale a été fermée ; rechargez l'application.",
  TransactionInactiveError: "la base locale a été fermée ; rechargez l'application.",
  VersionError: "la base locale a été créée par une version plus récente de l'application.",
  AbortError: "la base locale a annulé l'opération.",
  UnknownError: "la base locale a refusé l'opération.",
};

export function causeErreur(erreur: unknown): string {
  if (erreur instanceof ErreurDonnees) return erreur.message;
  const nom = erreur instanceof Error || erreur instanceof DOMException ? erreur.name : "";
  return CAUSES[nom] ?? `erreur inattendue de la base locale${nom ? ` (${nom})` : ""}.`;
}
