// Reading what a field key or label names: lower case, no accents, split into words.

/** Lower case without accents. */
export function normaliser(texte: string): string {
  return texte.normalize("NFD").replace(/[\u0300-\u036f]/g, "").toLowerCase();
}

/** The words of a key or label: "telephone_client" gives ["telephone", "client"]. */
export function mots(texte: string): string[] {
  return normaliser(texte)
    .split(/[^a-z0-9]+/)
    .filter((mot) => mot !== "");
}

/** Whether one of the words equals one of the given words. */
export function nommeUnDe(motsTexte: readonly string[], liste: readonly string[]): boolean {
  return motsTexte.some((mot) => liste.includes(mot));
}

/** Whether the first word starts with one of the given prefixes ("numero_ticket" starts with "num"). */
export function commencePar(motsTexte: readonly string[], prefixes: readonly string[]): boolean {
  const premier = motsTexte[0] ?? "";
  return prefixes.some((prefixe) => premier.startsWith(prefixe));
}

/** Whether a key contains the telephone words that call for a telephone keyboard and example number. */
export function estCleTelephone(cle: string): boolean {
  const texte = normaliser(cle);
  return texte.includes("telephone") || texte.includes("tel") || texte.includes("whatsapp");
}
