// A member's weigh-ins across their programme records: the records naming the same member, in
// date order, the direction their goal asks for, and the change from the first to the last.

import { cleTriDate, formatNombre, lireNombre, type ValeursEnregistrement } from "../../data";
import type { PointDonne } from "../../composants/graphique";

export type Direction = "baisse" | "hausse";

/** Names typed on different days compare without case, accents kept, blanks folded. */
function cleAdherent(valeur: unknown): string {
  return typeof valeur === "string" ? valeur.trim().replace(/\s+/g, " ").toLocaleLowerCase("fr") : "";
}

/** The weigh-ins of the record's member, among records of the same kind (practice or not), in date order. */
export function peseesAdherent(fiche: ValeursEnregistrement, fiches: readonly ValeursEnregistrement[]): PointDonne[] {
  const adherent = cleAdherent(fiche["adherent_nom"]);
  if (adherent === "") return [];
  const pratique = fiche["est_formation"] === true;
  return fiches
    .filter((f) => cleAdherent(f["adherent_nom"]) === adherent && (f["est_formation"] === true) === pratique)
    .map((f) => ({ date: String(f["date_bilan"] ?? ""), valeur: lireNombre(f["poids_kg"]) ?? Number.NaN }))
    .filter((p) => Number.isFinite(p.valeur) && /^\d{4}-\d{2}-\d{2}$/.test(cleTriDate(p.date)))
    .sort((a, b) => (cleTriDate(a.date) < cleTriDate(b.date) ? -1 : cleTriDate(a.date) > cleTriDate(b.date) ? 1 : 0));
}

const OBJECTIFS: Readonly<Record<string, Direction>> = {
  "Perte de poids & Cardio": "baisse",
  "Ventre plat & Tonus": "baisse",
  "Prise de masse musculaire": "hausse",
};

/** The way the weight should go for the record's goal; none for goals that are not about weight. */
export function directionObjectif(objectif: unknown): Direction | undefined {
  return typeof objectif === "string" ? OBJECTIFS[objectif] : undefined;
}

/** "02/09" from "02/09/2026" or "2026-09-02". */
function jourMois(date: string): string {
  const [, mois, jour] = cleTriDate(date).split("-");
  return `${jour}/${mois}`;
}

const kg = (n: number) => `${formatNombre(Math.round(n * 10) / 10)} kg`;

/** "−4 kg depuis le 02/09", "+1,5 kg depuis le 02/09", "stable depuis le 02/09"; nothing under two weigh-ins. */
export function texteEvolution(pesees: readonly PointDonne[]): string {
  const premiere = pesees[0];
  const derniere = pesees[pesees.length - 1];
  if (!premiere || !derniere || pesees.length < 2) return "";
  const ecart = Math.round((derniere.valeur - premiere.valeur) * 10) / 10;
  const depuis = `depuis le ${jourMois(premiere.date)}`;
  if (ecart === 0) return `stable ${depuis}`;
  return `${ecart < 0 ? "−" : "+"}${kg(Math.abs(ecart))} ${depuis}`;
}

/** "De 80 kg le 02/09/2026 à 76 kg le 30/11/2026" (words rather than an arrow, which the PDF font lacks). */
export function texteExtremes(pesees: readonly PointDonne[]): string {
  const premiere = pesees[0];
  const derniere = pesees[pesees.length - 1];
  if (!premiere || !derniere) return "";
  if (pesees.length === 1) return `${kg(premiere.valeur)} le ${premiere.date}`;
  return `De ${kg(premiere.valeur)} le ${premiere.date} à ${kg(derniere.valeur)} le ${derniere.date}`;
}

/** Whether the change goes the way the goal asks. */
export function versObjectif(pesees: readonly PointDonne[], direction: Direction | undefined): boolean | undefined {
  const premiere = pesees[0];
  const derniere = pesees[pesees.length - 1];
  if (!direction || !premiere || !derniere || pesees.length < 2 || premiere.valeur === derniere.valeur) return undefined;
  return direction === "baisse" ? derniere.valeur < premiere.valeur : derniere.valeur > premiere.valeur;
}
