// The visible list of a module table as the workspace produces it: an accent-insensitive
// search over every value, then the sort on a date column.

import { cleTriDate, type Enregistrement } from "../../../ui/src/data/index";

const ACCENTS = /[\u0300-\u036f]/g;
const NON_ASCII = /[^\u0000-\u007f]/;

function pourRecherche(texte: string): string {
  const minuscules = texte.toLowerCase();
  return NON_ASCII.test(minuscules) ? minuscules.normalize("NFD").replace(ACCENTS, "") : minuscules;
}

export function listeVisible(
  enregistrements: readonly Enregistrement[],
  recherche: string,
  colonneDate: string,
  sens: "asc" | "desc",
): Enregistrement[] {
  const cherche = pourRecherche(recherche.trim());
  const retenus = cherche
    ? enregistrements.filter((e) => pourRecherche(Object.values(e).join("\u0001")).includes(cherche))
    : [...enregistrements];
  const cles = new Map(retenus.map((e) => [e, cleTriDate(e[colonneDate])]));
  const signe = sens === "asc" ? 1 : -1;
  return retenus.sort((a, b) => {
    const ka = cles.get(a) as string;
    const kb = cles.get(b) as string;
    return ka < kb ? -signe : ka > kb ? signe : 0;
  });
}
