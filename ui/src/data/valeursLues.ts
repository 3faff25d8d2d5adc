// Reading values that came from outside (a server answer, a stored JSON text, a file): what is not
// of the expected kind reads as empty instead of throwing inside a screen.

export const texte = (valeur: unknown): string => (typeof valeur === "string" ? valeur : "");

export function estObjet(valeur: unknown): valeur is Record<string, unknown> {
  return typeof valeur === "object" && valeur !== null && !Array.isArray(valeur);
}
