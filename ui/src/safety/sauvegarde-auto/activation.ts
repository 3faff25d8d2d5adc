// The passphrase of the automatic backups opens every one of them, and the files lie on the very
// laptop a thief would take: it is asked longer than the manual backup's, and typed twice.

export const LONGUEUR_PHRASE_AUTO_MIN = 10;
export const MESSAGE_PHRASE_AUTO_COURTE = `La phrase secrète doit contenir au moins ${LONGUEUR_PHRASE_AUTO_MIN} caractères.`;
export const MESSAGE_PHRASES_DIFFERENTES = "Les deux phrases secrètes ne sont pas identiques.";

/** The refusal to show, or "" when the pair can be used. */
export function refusPhrase(phrase: string, confirmation: string): string {
  if (phrase.length < LONGUEUR_PHRASE_AUTO_MIN) return MESSAGE_PHRASE_AUTO_COURTE;
  if (phrase !== confirmation) return MESSAGE_PHRASES_DIFFERENTES;
  return "";
}
