// Dates as the users type and read them: "JJ/MM/AAAA" in local time, whatever the
// machine's regional settings. Stored dates keep that form; the ISO form only serves
// validation results and sorting.

export type ValidationDate = { ok: true; iso: string } | { ok: false; message: string };
export type ValidationSaisie = { ok: true } | { ok: false; message: string };

const MESSAGE_FORMAT = "Format attendu : JJ/MM/AAAA (ex. 20/11/2026).";
const MESSAGE_MOIS = "Le mois doit être compris entre 01 et 12.";
const MESSAGE_ANNEE = "L'année doit être comprise entre 1900 et 2100.";
const MESSAGE_JOUR = "Le jour doit être compris entre 01 et 31.";
const MESSAGE_OBLIGATOIRE = "La date est obligatoire (format JJ/MM/AAAA).";

const DATE_AFFICHEE = /^(\d{2})\/(\d{2})\/(\d{4})$/;
const DEBUT_ISO = /^(\d{4})-(\d{2})-(\d{2})/;

function deuxChiffres(n: number): string {
  return String(n).padStart(2, "0");
}

/** The local time of day, "HH:MM". */
export function heureMinutes(instant: Date): string {
  return `${deuxChiffres(instant.getHours())}:${deuxChiffres(instant.getMinutes())}`;
}

/** Today's local date, "JJ/MM/AAAA". */
export function aujourdhui(maintenant: Date = new Date()): string {
  return `${deuxChiffres(maintenant.getDate())}/${deuxChiffres(maintenant.getMonth() + 1)}/${String(
    maintenant.getFullYear(),
  ).padStart(4, "0")}`;
}

function joursDansMois(mois: number, annee: number): number {
  if (mois === 2) {
    const bissextile = (annee % 4 === 0 && annee % 100 !== 0) || annee % 400 === 0;
    return bissextile ? 29 : 28;
  }
  return [4, 6, 9, 11].includes(mois) ? 30 : 31;
}

/** Full validation of a typed date; the checks run in a fixed order so the message names the first fault. */
export function validerDate(texte: string): ValidationDate {
  const nettoye = texte.trim();
  const parties = DATE_AFFICHEE.exec(nettoye);
  if (!parties) return { ok: false, message: MESSAGE_FORMAT };
  const [, jj, mm, aaaa] = parties as unknown as [string, string, string, string];
  const jour = Number(jj);
  const mois = Number(mm);
  const annee = Number(aaaa);
  if (mois < 1 || mois > 12) return { ok: false, message: MESSAGE_MOIS };
  if (annee < 1900 || annee > 2100) return { ok: false, message: MESSAGE_ANNEE };
  if (jour < 1 || jour > joursDansMois(mois, annee)) {
    return { ok: false, message: `La date ${nettoye} n'existe pas dans le calendrier.` };
  }
  return { ok: true, iso: `${aaaa}-${mm}-${jj}` };
}

/** Validation while the user is still typing: only what the digits typed so far can already contradict. */
export function validerDateEnCours(texte: string, obligatoire: boolean): ValidationSaisie {
  if (texte.trim() === "") return obligatoire ? { ok: false, message: MESSAGE_OBLIGATOIRE } : { ok: true };
  const chiffres = texte.replace(/\D/g, "");
  if (chiffres.length >= 2) {
    const jour = Number(chiffres.slice(0, 2));
    if (jour < 1 || jour > 31) return { ok: false, message: MESSAGE_JOUR };
  }
  if (chiffres.length >= 4) {
    const mois = Number(chiffres.slice(2, 4));
    if (mois < 1 || mois > 12) return { ok: false, message: MESSAGE_MOIS };
  }
  if (texte.length === 10) {
    const complete = validerDate(texte);
    return complete.ok ? { ok: true } : complete;
  }
  return { ok: true };
}

/** Turns what the user typed or pasted into the displayed text; the slashes appear by themselves. */
export function masquerDate(saisie: string): string {
  const iso = DEBUT_ISO.exec(saisie);
  if (iso) return `${iso[3]}/${iso[2]}/${iso[1]}`;
  const chiffres = saisie.replace(/\D/g, "").slice(0, 8);
  if (chiffres.length <= 2) return chiffres;
  if (chiffres.length <= 4) return `${chiffres.slice(0, 2)}/${chiffres.slice(2)}`;
  return `${chiffres.slice(0, 2)}/${chiffres.slice(2, 4)}/${chiffres.slice(4)}`;
}

/** "AAAA-MM-JJ…" becomes "JJ/MM/AAAA"; any other text is returned as it is. */
export function isoVersAffichage(texte: string): string {
  const iso = DEBUT_ISO.exec(texte);
  return iso ? `${iso[3]}/${iso[2]}/${iso[1]}` : texte;
}

/** Sort key of a list cell: a displayed date sorts chronologically, anything else as its text. */
export function cleTriDate(valeur: unknown): string {
  const texte = valeur === undefined || valeur === null ? "" : String(valeur);
  const parties = DATE_AFFICHEE.exec(texte);
  return parties ? `${parties[3]}-${parties[2]}-${parties[1]}` : texte;
}
