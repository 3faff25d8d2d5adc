// The name a coach calls a member by at the door, taken from the full name as it was typed.

const CIVILITES = new Set(["m", "mme", "mlle", "melle", "mr", "dr", "pr", "me"]);

const estCivilite = (mot: string) => CIVILITES.has(mot.replace(/\.$/, "").toLowerCase());
// "MABIALA Arsène": a surname written in capitals comes first in many registers.
const estEnCapitales = (mot: string) => /\p{L}/u.test(mot) && mot === mot.toUpperCase() && mot !== mot.toLowerCase();

/** The first name: civility dropped, a leading surname in capitals skipped; the whole name when nothing else is left. */
export function prenomDe(nomComplet: string): string {
  const mots = nomComplet.trim().split(/\s+/).filter((mot) => mot !== "");
  const sansCivilite = mots.filter((mot, i) => !(i === 0 && estCivilite(mot)));
  const prenom = sansCivilite.find((mot) => !estEnCapitales(mot)) ?? sansCivilite[0];
  return prenom ?? nomComplet.trim();
}
