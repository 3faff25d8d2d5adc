// Who the gym has to follow up today: subscriptions ending within a week, those ended within the
// last month, and those with money still owed. A suspended or cancelled subscription is nobody's
// follow-up: it is left out of all three.

import type { ValeursEnregistrement } from "../../data";
import { resteDu } from "../../data/catalogue/calculs";
import { jourDe } from "../../data/formats/jours";

export const JOURS_AVANT_FIN = 7;
export const JOURS_APRES_FIN = 30;

const STATUTS_HORS_SUIVI: readonly string[] = ["Annulée", "Suspendu"];

export type Groupe = "expirent" | "expires" | "soldes";

export interface Echeance<F extends ValeursEnregistrement = ValeursEnregistrement> {
  fiche: F;
  /** Days from today to the end date (negative once ended); null without a readable end date. */
  jours: number | null;
  /** What is still owed; 0 when nothing is. */
  reste: number;
}

export interface Groupes<F extends ValeursEnregistrement = ValeursEnregistrement> {
  expirent: Echeance<F>[];
  expires: Echeance<F>[];
  soldes: Echeance<F>[];
}

export function estSuivi(fiche: ValeursEnregistrement): boolean {
  return !STATUTS_HORS_SUIVI.includes(String(fiche["statut"] ?? ""));
}

export function resteAPayer(fiche: ValeursEnregistrement): number {
  return Math.max(0, resteDu(fiche, "montant_attendu", "montant_verse"));
}

export function echeance<F extends ValeursEnregistrement>(fiche: F, aujourdhui: number): Echeance<F> {
  const fin = jourDe(fiche["date_echeance"]);
  return { fiche, jours: fin === null ? null : fin - aujourdhui, reste: resteAPayer(fiche) };
}

export function groupeDe(jours: number | null): Exclude<Groupe, "soldes"> | null {
  if (jours === null) return null;
  if (jours >= 0 && jours <= JOURS_AVANT_FIN) return "expirent";
  if (jours < 0 && -jours <= JOURS_APRES_FIN) return "expires";
  return null;
}

const COLLATION = new Intl.Collator("fr");
const nom = (e: Echeance) => String(e.fiche["nom_client"] ?? "");
const parNom = (a: Echeance, b: Echeance) => COLLATION.compare(nom(a), nom(b));

/**
 * The three groups, each most urgent first: the nearest end, the most recent end (the member most
 * likely to come back), the largest balance. A subscription with a balance that also ends soon is
 * in both groups: each list answers its own question.
 */
export function grouper<F extends ValeursEnregistrement>(fiches: readonly F[], aujourdhui: number): Groupes<F> {
  const groupes: Groupes<F> = { expirent: [], expires: [], soldes: [] };
  for (const fiche of fiches) {
    if (!estSuivi(fiche)) continue;
    const e = echeance(fiche, aujourdhui);
    const groupe = groupeDe(e.jours);
    if (groupe) groupes[groupe].push(e);
    if (e.reste > 0) groupes.soldes.push(e);
  }
  groupes.expirent.sort((a, b) => (a.jours as number) - (b.jours as number) || parNom(a, b));
  groupes.expires.sort((a, b) => (b.jours as number) - (a.jours as number) || parNom(a, b));
  groupes.soldes.sort((a, b) => b.reste - a.reste || parNom(a, b));
  return groupes;
}

export interface Bilan {
  expirent: number;
  expires: number;
  soldes: number;
  totalSoldes: number;
}

/** The dashboard's figures, without building the lists. */
export function bilan(fiches: readonly ValeursEnregistrement[], aujourdhui: number): Bilan {
  const resultat: Bilan = { expirent: 0, expires: 0, soldes: 0, totalSoldes: 0 };
  for (const fiche of fiches) {
    if (!estSuivi(fiche)) continue;
    const e = echeance(fiche, aujourdhui);
    const groupe = groupeDe(e.jours);
    if (groupe) resultat[groupe] += 1;
    if (e.reste > 0) {
      resultat.soldes += 1;
      resultat.totalSoldes += e.reste;
    }
  }
  return resultat;
}

const pluriel = (n: number, mot: string) => `${n} ${mot}${n > 1 ? "s" : ""}`;

/** "dans 3 jours", "se termine aujourd'hui", "expiré depuis 12 jours". */
export function delai(jours: number | null): string {
  if (jours === null) return "date de fin illisible";
  if (jours === 0) return "se termine aujourd'hui";
  if (jours > 0) return `dans ${pluriel(jours, "jour")}`;
  return `expiré depuis ${pluriel(-jours, "jour")}`;
}
