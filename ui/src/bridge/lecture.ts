// Reading the JSON texts that host commands answer. The host is trusted, but a malformed or partial
// answer must give visible defaults rather than an exception in a screen.

export type ObjetJson = Record<string, unknown>;

/** Message of a wrapper whose host answered something that is not the expected JSON object. */
export const REPONSE_ILLISIBLE = "Réponse illisible de l'hôte de bureau.";

export function estObjet(valeur: unknown): valeur is ObjetJson {
  return typeof valeur === "object" && valeur !== null && !Array.isArray(valeur);
}

/** The object held by a JSON text, or undefined when the text is not one. */
export function objetDepuisJson(texte: string | null): ObjetJson | undefined {
  if (texte === null) return undefined;
  try {
    const valeur: unknown = JSON.parse(texte);
    return estObjet(valeur) ? valeur : undefined;
  } catch {
    return undefined;
  }
}

export function texteOu(objet: ObjetJson, cle: string, defaut: string): string {
  const valeur = objet[cle];
  return typeof valeur === "string" ? valeur : defaut;
}

export function nombreOu(objet: ObjetJson, cle: string, defaut: number): number {
  const valeur = objet[cle];
  return typeof valeur === "number" && Number.isFinite(valeur) ? valeur : defaut;
}

export function booleenOu(objet: ObjetJson, cle: string, defaut: boolean): boolean {
  const valeur = objet[cle];
  return typeof valeur === "boolean" ? valeur : defaut;
}

/** The array's objects; other elements are dropped. */
export function objetsOu(objet: ObjetJson, cle: string): ObjetJson[] {
  const valeur = objet[cle];
  return Array.isArray(valeur) ? valeur.filter(estObjet) : [];
}
