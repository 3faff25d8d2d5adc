// The reminders already sent, one record each in the reminders table: the list shows the last one
// per subscription, and a member reminded today is not reminded again by mistake.

import type { ValeursEnregistrement } from "../../data";
import { aujourdhui, TABLE_RELANCES, texte } from "../../data";
import type { GenreRelance } from "./messages";
import { TABLE_ABONNEMENTS } from "./paiements";

export const ACTION_RELANCE = "RELANCE_WHATSAPP";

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

/**
 * The "RELANCE_WHATSAPP" entry of a reminder written to `table` (`valeurs` with its id), naming the
 * subscription reminded; none for any other record.
 */
export function entreeJournalRelance(table: string, valeurs: ValeursEnregistrement): { action: string; cible: string; details: string } | null {
  const id = texte(valeurs["id"]);
  const abonnement = texte(valeurs["abonnement_id"]);
  if (table !== TABLE_RELANCES || id === "" || abonnement === "") return null;
  return { action: ACTION_RELANCE, cible: `${TABLE_ABONNEMENTS}:${abonnement}`, details: `${TABLE_RELANCES}:${id} genre=${texte(valeurs["genre"])}` };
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
