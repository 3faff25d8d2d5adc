// Visits at the door as stored records: what one check-in writes, which check-ins count, and
// the lists the screens show. Pure: the clock and the stored visits are given.

import { aujourdhui, heureMinutes, texte, type Enregistrement } from "../../data";
import { normaliserCode } from "./cartes";
import type { ReponsePointage } from "./reponse";

/** A card shown again within this time is the same visit (a second scan, a member coming back from the car). */
export const DELAI_REPETITION_MS = 2 * 60_000;
export const PASSAGES_FICHE_MAX = 10;

export interface ValeursPassage {
  horodatage: string;
  date_passage: string;
  heure: string;
  code_abonne: string;
  nom_client: string;
  resultat: string;
  /** Let in (green or orange): only those count as visits. */
  admis: boolean;
  compte: string;
  abonnement_id: string;
}

export function valeursPassage(reponse: ReponsePointage, compte: string, maintenant: Date): ValeursPassage {
  return {
    horodatage: maintenant.toISOString(),
    date_passage: aujourdhui(maintenant),
    heure: heureMinutes(maintenant),
    code_abonne: reponse.code,
    nom_client: reponse.nom,
    resultat: reponse.resultat,
    admis: reponse.ton !== "rouge",
    compte,
    abonnement_id: reponse.abonnement?.id ?? "",
  };
}

/**
 * The check-in of the same card with the same outcome written less than two minutes ago, if any:
 * the new scan is then shown, not stored. A member refused, then let in once paid, is one entry.
 */
export function passageRecent(passages: readonly Enregistrement[], code: string, admis: boolean, maintenant: Date): Enregistrement | undefined {
  const carte = normaliserCode(code);
  const t = maintenant.getTime();
  return passages.find((p) => {
    if (normaliserCode(texte(p["code_abonne"])) !== carte || (p["admis"] === true) !== admis) return false;
    const ecart = t - Date.parse(texte(p["horodatage"]));
    return ecart >= 0 && ecart < DELAI_REPETITION_MS;
  });
}

const plusRecentDabord = (a: Enregistrement, b: Enregistrement) => texte(b["horodatage"]).localeCompare(texte(a["horodatage"]));

/** Today's check-ins on this device's calendar, newest first. */
export function passagesDuJour(passages: readonly Enregistrement[], maintenant: Date): Enregistrement[] {
  const jour = aujourdhui(maintenant);
  return passages.filter((p) => p["date_passage"] === jour).sort(plusRecentDabord);
}

export function nombreEntreesDuJour(passages: readonly Enregistrement[], maintenant: Date): number {
  const jour = aujourdhui(maintenant);
  let n = 0;
  for (const p of passages) if (p["date_passage"] === jour && p["admis"] === true) n += 1;
  return n;
}

/** A member's last visits, newest first, whatever the subscription they came under. */
export function derniersPassages(passages: readonly Enregistrement[], code: string, maximum = PASSAGES_FICHE_MAX): Enregistrement[] {
  const carte = normaliserCode(code);
  if (carte === "") return [];
  return passages.filter((p) => normaliserCode(texte(p["code_abonne"])) === carte).sort(plusRecentDabord).slice(0, maximum);
}
