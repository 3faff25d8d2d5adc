// Accent- and case-insensitive search over every value of a record, metadata included: every word of
// the query must be found, in any order, and a phone number is found whatever its spacing.

import { PAYS, type ValeursEnregistrement } from "../../data";

const MARQUES_COMBINANTES = /[\u0300-\u036f]/g;
const NON_ASCII = /[^\u0000-\u007f]/;

/** NFD, combining marks removed, lower case, trimmed: "  Opérationnel " and "operationnel" meet. */
export function normaliser(texte: string): string {
  return texte.normalize("NFD").replace(MARQUES_COMBINANTES, "").toLowerCase().trim();
}

function enTexte(valeur: unknown): string {
  return valeur === undefined || valeur === null ? "" : String(valeur);
}

/**
 * The shortest phone numbers of the countries offered have eight digits; fewer are read as words,
 * so that "12 2026" stays a day and a year and "15 000" an amount, in any order.
 */
const CHIFFRES_NUMERO = 8;
/** A value or a query word made of digits and the marks people space phone numbers with. */
const NUMERIQUE = /^[\d\s.\-()+]+$/;
const NON_CHIFFRE = /\D/g;
/** Spelt with digits and dashes, but a day, not a number. */
const DATE_ISO = /^\d{4}-\d{2}-\d{2}$/;

function chiffres(texte: string): string {
  return texte.replace(NON_CHIFFRE, "");
}

/**
 * "06 612 34 56" also reads "066123456" in the search text, so that it is found typed either way;
 * a value already written without spacing, or too short to be a number, adds nothing.
 */
function formeCompacte(texte: string): string {
  if (texte.length < CHIFFRES_NUMERO || !NUMERIQUE.test(texte) || DATE_ISO.test(texte)) return "";
  const compacte = chiffres(texte);
  return compacte.length >= CHIFFRES_NUMERO && compacte !== texte ? compacte : "";
}

const LONGUEUR_MEMORISEE = 64;

/**
 * Normalises the values of many records. Plain ASCII (ids, times, codes, numbers) only needs lower
 * case; statuses, choices and names repeat from record to record, so each distinct short value
 * with accents is decomposed once.
 */
export function creerNormaliseurValeurs(): (valeur: unknown) => string {
  const deja = new Map<string, string>();
  return (valeur) => {
    const texte = enTexte(valeur);
    if (!NON_ASCII.test(texte)) return texte.toLowerCase();
    const memorise = texte.length <= LONGUEUR_MEMORISEE;
    let normalise = memorise ? deja.get(texte) : undefined;
    if (normalise === undefined) {
      normalise = texte.normalize("NFD").replace(MARQUES_COMBINANTES, "").toLowerCase();
      if (memorise) deja.set(texte, normalise);
    }
    return normalise;
  };
}

/**
 * The text a search is matched against: every property value of the record, joined by one blank,
 * normalised, then the digits alone of the values written as spaced numbers. Normalising value by
 * value gives the same text as normalising the joined text, as the blank between two values is
 * never combined with what surrounds it.
 */
export function texteRecherche(
  enregistrement: ValeursEnregistrement,
  normaliserValeur: (valeur: unknown) => string = creerNormaliseurValeurs(),
): string {
  const valeurs = Object.values(enregistrement).map(normaliserValeur);
  const compactes = valeurs.map(formeCompacte).filter((c) => c !== "");
  return [...valeurs, ...compactes].join(" ").trim();
}

/** One condition of a query: met when the search text contains any of its forms. */
type Terme = readonly string[];

/** A query made ready to match: every term must be met. */
export interface Requete {
  termes: readonly Terme[];
}

/** Dialling codes of the countries offered, without "+". */
const INDICATIFS = PAYS.map((p) => chiffres(p.indicatif));
const PREFIXE_INTERNATIONAL = /^(\+|00)/;

/**
 * The national number of a number typed with a known country's code ("+242 06…", "00242 06…"),
 * else undefined: the number may be stored with the code or without it.
 */
function partieNationale(numero: string): string | undefined {
  const prefixe = PREFIXE_INTERNATIONAL.exec(numero);
  if (!prefixe) return undefined;
  const apresPrefixe = chiffres(numero.slice(prefixe[0].length));
  const indicatif = INDICATIFS.find((code) => apresPrefixe.startsWith(code));
  return indicatif === undefined ? undefined : apresPrefixe.slice(indicatif.length);
}

/**
 * The forms under which a typed number may be stored: as typed, and its digits; with a country's
 * code, the digits after "+" or "00" and the national number (once one digit of it is typed).
 */
function formesNumero(numero: string, nationale: string | undefined): string[] {
  const formes = new Set([numero, chiffres(numero)]);
  if (nationale !== undefined) {
    formes.add(chiffres(numero).slice(numero.startsWith("00") ? 2 : 0));
    if (nationale !== "") formes.add(nationale);
  }
  formes.delete("");
  return [...formes];
}

/**
 * The search box's text as terms: each word is one term, except that a run of numeric words is one
 * number when it starts with a country's code or holds a phone number's worth of digits.
 */
export function preparerRequete(recherche: string): Requete {
  const mots = normaliser(recherche).split(/\s+/).filter((m) => m !== "");
  const termes: Terme[] = [];
  let serie: string[] = [];
  const fermerSerie = () => {
    const numero = serie.join(" ");
    const nationale = partieNationale(numero);
    if (nationale !== undefined || chiffres(numero).length >= CHIFFRES_NUMERO) termes.push(formesNumero(numero, nationale));
    else for (const mot of serie) termes.push([mot]);
    serie = [];
  };
  for (const mot of mots) {
    if (NUMERIQUE.test(mot) && /\d/.test(mot)) {
      serie.push(mot);
      continue;
    }
    fermerSerie();
    termes.push([mot]);
  }
  fermerSerie();
  return { termes };
}

export function correspond(texte: string, requete: Requete): boolean {
  return requete.termes.every((formes) => formes.some((forme) => texte.includes(forme)));
}

/** Whether every text meeting `terme` also meets `autre`: each of its forms contains one of the other's. */
function entraine(terme: Terme, autre: Terme): boolean {
  return terme.every((forme) => autre.some((f) => forme.includes(f)));
}

/**
 * Whether every text that `suivante` matches is also matched by `precedente`, as when the user
 * typed one more letter: the records that passed before are then the only ones to scan again.
 */
export function restreint(precedente: Requete, suivante: Requete): boolean {
  return precedente.termes.every((terme) => suivante.termes.some((t) => entraine(t, terme)));
}
