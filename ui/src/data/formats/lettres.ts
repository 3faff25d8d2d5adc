// Amounts written out in French words on receipts, following the rules the documents
// have always used (rectified hyphenation is not applied: "deux cent mille").

import { DEVISE_DEFAUT } from "./argent";

const MOINS_DE_VINGT = [
  "zéro", "un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf",
  "dix", "onze", "douze", "treize", "quatorze", "quinze", "seize", "dix-sept", "dix-huit", "dix-neuf",
] as const;

const DIZAINES = [
  "", "dix", "vingt", "trente", "quarante", "cinquante", "soixante", "soixante", "quatre-vingt", "quatre-vingt",
] as const;

function unite(n: number): string {
  return MOINS_DE_VINGT[n] as string;
}

/** 0 to 99; `final` is false only in front of "mille", where 80 loses its "s". */
function moinsDeCent(n: number, final: boolean): string {
  if (n < 20) return unite(n);
  const dizaine = Math.floor(n / 10);
  const u = n % 10;
  const mot = DIZAINES[dizaine] as string;
  if (dizaine === 7 || dizaine === 9) {
    return n === 71 ? "soixante et onze" : `${mot}-${unite(10 + u)}`;
  }
  if (dizaine === 8) {
    if (u === 0) return final ? "quatre-vingts" : "quatre-vingt";
    return `${mot}-${unite(u)}`;
  }
  if (u === 0) return mot;
  if (u === 1) return `${mot} et un`;
  return `${mot}-${unite(u)}`;
}

/** 1 to 999. */
function groupe(n: number, final: boolean): string {
  const centaines = Math.floor(n / 100);
  const reste = n % 100;
  const mots: string[] = [];
  if (centaines === 1) mots.push("cent");
  else if (centaines > 1) mots.push(`${unite(centaines)} ${reste === 0 && final ? "cents" : "cent"}`);
  if (reste > 0) mots.push(moinsDeCent(reste, final));
  return mots.join(" ");
}

/**
 * A whole number of 1 or more in words. Beyond 999 milliards the count of milliards is
 * itself written out in full ("mille milliards"), which is how French names such amounts.
 */
function positifEnLettres(n: number): string {
  const milliards = Math.floor(n / 1e9);
  const millions = Math.floor(n / 1e6) % 1000;
  const milliers = Math.floor(n / 1000) % 1000;
  const unites = n % 1000;
  const parties: string[] = [];
  if (milliards > 0) {
    const mots = milliards < 1000 ? groupe(milliards, true) : positifEnLettres(milliards);
    parties.push(`${mots} milliard${milliards > 1 ? "s" : ""}`);
  }
  if (millions > 0) parties.push(`${groupe(millions, true)} million${millions > 1 ? "s" : ""}`);
  if (milliers === 1) parties.push("mille");
  else if (milliers > 1) parties.push(`${groupe(milliers, false)} mille`);
  if (unites > 0) parties.push(groupe(unites, true));
  return parties.join(" ");
}

/** A whole number in words: "zéro", "moins quinze", "quatre-vingt mille". */
export function nombreEnLettres(n: number): string {
  if (n === 0) return "zéro";
  const mots = positifEnLettres(Math.abs(n));
  return n < 0 ? `moins ${mots}` : mots;
}

const DEVISES_EN_LETTRES: Record<string, readonly [string, string]> = {
  CDF: ["franc congolais", "francs congolais"],
  EUR: ["euro", "euros"],
  "€": ["euro", "euros"],
  USD: ["dollar américain", "dollars américains"],
  $: ["dollar américain", "dollars américains"],
};
const FRANC_CFA = ["franc CFA", "francs CFA"] as const;

function motsDevise(code: string, pluriel: boolean): string {
  const [singulier, plurielMots] = DEVISES_EN_LETTRES[code.toUpperCase()] ?? FRANC_CFA;
  return pluriel ? plurielMots : singulier;
}

/** "Treize mille cinq cents francs CFA": the amount rounded like the money format, then the currency words. */
export function montantEnLettres(montant: unknown, devise: string = DEVISE_DEFAUT): string {
  const nombre = typeof montant === "number" ? montant : Number(montant);
  const n = Number.isFinite(nombre) ? Math.round(nombre) : 0;
  const texte = `${nombreEnLettres(n)} ${motsDevise(devise, Math.abs(n) > 1)}`;
  return texte.charAt(0).toUpperCase() + texte.slice(1);
}
