// The reminders already sent, one record each in the reminders table: the list shows the last one
// per subscription, and a member reminded today is not reminded again by mistake.

import type { ValeursEnregistrement } from "../../data";
import { aujourdhui } from "../../data";
import type { GenreRelance } from "./messages";

export interface Relance {
  abonnement_id: string;
  nom_client: string;
  genre: GenreRelance;
  /** The account that sent it. */
  compte: string;
  /** ISO instant. */
  relance_le: string;
}

export function nouvelleRelance(abonnement: ValeursEnregistrement, genre: GenreRelance, compte: string, maintenant: Date): Relance {
  return {
    abonnement_id: String(abonnement["id"] ?? ""),
    nom_client: String(abonnement["nom_client"] ?? ""),
    genre,
    compte,
    relance_le: maintenant.toISOString(),
  };
}

/** The latest reminder of each subscription. */
export function dernieresRelances(relances: readonly ValeursEnregistrement[]): Map<string, Relance> {
  const dernieres = new Map<string, Relance>();
  for (const r of relances) {
    const id = r["abonnement_id"];
    const instant = r["relance_le"];
    if (typeof id !== "string" || typeof instant !== "string" || Number.isNaN(Date.parse(instant))) continue;
    const connue = dernieres.get(id);
    if (!connue || instant > connue.relance_le) dernieres.set(id, r as unknown as Relance);
  }
  return dernieres;
}

/** Whether it was sent on this device's calendar day of `maintenant`. */
export function relanceDuJour(relance: Relance | undefined, maintenant: Date): boolean {
  return relance !== undefined && aujourdhui(new Date(relance.relance_le)) === aujourdhui(maintenant);
}

/** "relancé le 14/12 par awa". */
export function mentionRelance(relance: Relance): string {
  return `relancé le ${aujourdhui(new Date(relance.relance_le)).slice(0, 5)} par ${relance.compte}`;
}
