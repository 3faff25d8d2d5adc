// Status badges: a colour from keywords of the value, and a short text for the phone list.

import type { TonStatut } from "../../composants";

/** The tone of a status badge; a status that matches no keyword is blue. */
export type CouleurBadge = Extract<TonStatut, "vert" | "orange" | "rouge" | "gris" | "bleu">;

const COULEURS: readonly (readonly [CouleurBadge, readonly string[]])[] = [
  ["vert", ["pay", "valid", "term", "actif", "en service", "confirm", "conform", "vers"]],
  [
    "orange",
    ["attent", "cours", "bas", "planif", "garage", "répar", "repar", "partiel", "acquis", "déclar", "declar", "suivi"],
  ],
  ["rouge", ["annul", "rejet", "retard", "suspend", "impay"]],
  ["gris", ["archiv", "clos", "clôtur"]],
];

export function couleurBadge(valeur: string): CouleurBadge {
  const texte = valeur.toLowerCase();
  for (const [couleur, mots] of COULEURS) {
    if (mots.some((mot) => texte.includes(mot))) return couleur;
  }
  return "bleu";
}

// First match wins, in this order: conformity, acquisition, partial, repair or maintenance,
// declared, paid contribution, paid, closed, active, waiting, in progress, late (unpaid
// included), cancelled (suspended and rejected included), settled, validated.
const TEXTES_COURTS: readonly (readonly [string, readonly string[]])[] = [
  ["Conforme", ["conform"]],
  ["Acquisition", ["acquis"]],
  ["Partiel", ["partiel"]],
  ["Réparation", ["répar", "repar", "maintenance"]],
  ["Déclaré", ["déclar", "declar"]],
  ["Versée", ["versée", "cotis"]],
  ["Versé", ["versé", "verse", "encaiss"]],
  ["Clos", ["clos", "clôtur", "clotur", "archiv"]],
  ["Actif", ["actif"]],
  ["En attente", ["attent"]],
  ["En cours", ["cours"]],
  ["Retard", ["retard", "impay"]],
  ["Annulé", ["annul", "suspend", "rejet"]],
  ["Payé", ["régl", "regl", "pay"]],
  ["Validé", ["valid"]],
];

const LONGUEUR_MAX = 12;

/** The text a badge shows in the narrow phone list. */
export function texteBadgeTelephone(valeur: string): string {
  const texte = valeur.toLowerCase();
  for (const [court, mots] of TEXTES_COURTS) {
    if (mots.some((mot) => texte.includes(mot))) return court;
  }
  if (valeur.length <= LONGUEUR_MAX) return valeur;
  const premierMot = valeur.trim().split(/\s+/)[0] ?? "";
  return premierMot.length >= 4 && premierMot.length <= LONGUEUR_MAX ? premierMot : valeur;
}
