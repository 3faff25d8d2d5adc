// Field labels of the form, the record view and the documents: the catalogue's `libelle`
// shortened by fixed rewrite rules, with the currency after amounts.

import { estChampMontant } from "./montants";
import type { DefinitionChamp, DefinitionModule } from "./types";

const DEVISES_CONNUES = ["FCFA", "F CFA", "CFA", "XAF", "XOF", "CDF", "EUR", "USD", "€", "$"];

/** Whether a parenthesised text names a currency (the organisation's or a common code). */
export function estDevise(texte: string, devise: string): boolean {
  const code = texte.trim().toUpperCase();
  return code !== "" && (code === devise.trim().toUpperCase() || DEVISES_CONNUES.includes(code));
}

/** Leading words replaced by their abbreviation; the connector after them goes with them. */
const ABREVIATIONS: readonly [RegExp, string][] = [
  [/^num[ée]ro(?=\s|$)\s*(?:(?:de\s+la|du|de)\s+|d['’]\s*)?/i, "N° "],
  [/^r[ée]f[ée]rence(?=\s|$)\s*(?:(?:de\s+la|du)\s+|d['’]\s*)?/i, "Réf. "],
  [/^quantit[ée](?:\s+totale)?(?=\s|$)/i, "Qté"],
  [/^nombre(?:\s+total)?\s+de\s+/i, "Nb "],
  [/^montant\s+total(?=\s|$)/i, "Total"],
];

const SEPARATEURS_FINAUX = /[\s/&\-,:;+·|–—]+$/;
const CONNECTEURS_FINAUX = [
  "de", "du", "des", "d'", "d’", "la", "le", "les", "et", "ou", "pour", "à", "au", "aux", "par", "sur", "avec", "en",
];

/** The text without trailing separators and connectors ("Date de" reads "Date"). */
export function sansFinParasite(texte: string): string {
  let courant = texte.trim();
  for (;;) {
    const sansSeparateur = courant.replace(SEPARATEURS_FINAUX, "");
    const espace = sansSeparateur.lastIndexOf(" ");
    const dernier = sansSeparateur.slice(espace + 1).toLowerCase();
    const suivant =
      espace > 0 && CONNECTEURS_FINAUX.includes(dernier) ? sansSeparateur.slice(0, espace).trim() : sansSeparateur;
    if (suivant === courant) return courant;
    courant = suivant;
  }
}

function majuscule(texte: string): string {
  return texte.charAt(0).toUpperCase() + texte.slice(1);
}

/** Cuts a long label before a separator when what is kept is still long enough to mean something. */
function couperAvant(texte: string, separateur: string, longueurMin: number, gardeMin: number): string {
  const position = texte.indexOf(separateur);
  if (texte.length <= longueurMin || position < 0) return texte;
  const garde = texte.slice(0, position).trim();
  return garde.length >= gardeMin ? garde : texte;
}

/** The `libelle` after the rewrite rules, without the currency suffix. */
export function libelleRaccourci(libelle: string, devise: string): string {
  let texte = libelle.replace(/\s*\(([^()]*)\)/g, (tout, contenu: string) =>
    estDevise(contenu, devise) || contenu.trim().length >= 9 ? "" : tout,
  );
  texte = texte.replace(/\s+/g, " ").trim();
  for (const [motif, abreviation] of ABREVIATIONS) {
    if (motif.test(texte)) {
      texte = texte.replace(motif, abreviation);
      break;
    }
  }
  texte = majuscule(sansFinParasite(texte));
  texte = couperAvant(texte, ",", 30, 10);
  texte = couperAvant(texte, " et ", 32, 12);
  return texte;
}

/** Labels of every field of a module, keyed by field key; labels that collide fall back to the full `libelle`. */
export function libellesModule(module: DefinitionModule, devise: string): ReadonlyMap<string, string> {
  const proposes = module.champs.map((champ) => {
    const base = libelleRaccourci(champ.libelle, devise);
    return estChampMontant(champ) ? `${base} (${devise})` : base;
  });
  const occurrences = new Map<string, number>();
  for (const libelle of proposes) {
    const cle = libelle.toLowerCase();
    occurrences.set(cle, (occurrences.get(cle) ?? 0) + 1);
  }
  const libelles = new Map<string, string>();
  module.champs.forEach((champ, index) => {
    const propose = proposes[index] as string;
    libelles.set(champ.cle, (occurrences.get(propose.toLowerCase()) ?? 0) > 1 ? champ.libelle : propose);
  });
  return libelles;
}

const CACHE = new WeakMap<DefinitionModule, Map<string, ReadonlyMap<string, string>>>();

/** The label of one field as the form, the record view and the documents show it (without the required star). */
export function libelleFormulaire(champ: DefinitionChamp, module: DefinitionModule, devise: string): string {
  let parDevise = CACHE.get(module);
  if (!parDevise) {
    parDevise = new Map();
    CACHE.set(module, parDevise);
  }
  let libelles = parDevise.get(devise);
  if (!libelles) {
    libelles = libellesModule(module, devise);
    parDevise.set(devise, libelles);
  }
  return libelles.get(champ.cle) ?? champ.libelle;
}
