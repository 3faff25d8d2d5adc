// The record a closed day leaves behind, and what has changed in the till since: the closing
// keeps the totals and the digest as they stood, so any later change of that day can be shown.

import { TABLE_CLOTURES, aujourdhui, formatMontant, heureMinutes, lireNombre, type ValeursEnregistrement } from "../../data";
import { cleTriDate } from "../../data/formats/dates";
import { especesAttendues, type BilanJournee, type TotauxMode } from "./bilan";

export const ACTION_CLOTURE = "CLOTURE_CAISSE";

export interface Cloture {
  id: string;
  /** "JJ/MM/AAAA". */
  jour: string;
  /** ISO 8601 UTC time of the closing. */
  cloture_le: string;
  /** The account that closed the day. */
  cloture_par: string;
  modes: TotauxMode[];
  entrees: number;
  sorties: number;
  net: number;
  tickets: number;
  annulees: number;
  /** The cash counted in the drawer, when it was typed. */
  especes_comptees: number | null;
  /** Counted minus expected cash, when the cash was counted. */
  ecart: number | null;
  empreinte: string;
}

/** One closing per day: two devices closing the same day write the same record. */
export function idCloture(jour: string): string {
  return `cloture-${cleTriDate(jour)}`;
}

export function ecartCaisse(bilan: BilanJournee, comptees: number): number {
  return Math.round((comptees - especesAttendues(bilan)) * 100) / 100;
}

/** "Écart : −2 000 FCFA", "Écart : +500 FCFA", "Écart : 0 FCFA". */
export function texteEcart(ecart: number, devise: string): string {
  const signe = ecart < 0 ? "−" : ecart > 0 ? "+" : "";
  return `Écart : ${signe}${formatMontant(Math.abs(ecart), devise)}`;
}

export function nouvelleCloture(
  bilan: BilanJournee,
  empreinte: string,
  comptees: number | null,
  utilisateur: string,
  maintenant: Date,
): Cloture {
  return {
    id: idCloture(bilan.jour),
    jour: bilan.jour,
    cloture_le: maintenant.toISOString(),
    cloture_par: utilisateur,
    modes: bilan.modes,
    entrees: bilan.entrees,
    sorties: bilan.sorties,
    net: bilan.net,
    tickets: bilan.tickets,
    annulees: bilan.annulees.length,
    especes_comptees: comptees,
    ecart: comptees === null ? null : ecartCaisse(bilan, comptees),
    empreinte,
  };
}

const nombre = (v: unknown) => lireNombre(v) ?? 0;
const texte = (v: unknown) => (typeof v === "string" ? v : "");

function lireModes(valeur: unknown): TotauxMode[] {
  if (!Array.isArray(valeur)) return [];
  return valeur
    .filter((m): m is Record<string, unknown> => typeof m === "object" && m !== null)
    .map((m) => ({ mode: texte(m["mode"]), entrees: nombre(m["entrees"]), sorties: nombre(m["sorties"]), net: nombre(m["net"]) }));
}

/** A stored closing as this screen needs it; another device's record may lack fields or carry more. */
export function lireCloture(valeurs: ValeursEnregistrement): Cloture | null {
  const jour = texte(valeurs["jour"]);
  if (jour === "") return null;
  const comptees = lireNombre(valeurs["especes_comptees"]);
  const ecart = lireNombre(valeurs["ecart"]);
  return {
    id: texte(valeurs["id"]) || idCloture(jour),
    jour,
    cloture_le: texte(valeurs["cloture_le"]),
    cloture_par: texte(valeurs["cloture_par"]),
    modes: lireModes(valeurs["modes"]),
    entrees: nombre(valeurs["entrees"]),
    sorties: nombre(valeurs["sorties"]),
    net: nombre(valeurs["net"]),
    tickets: nombre(valeurs["tickets"]),
    annulees: nombre(valeurs["annulees"]),
    especes_comptees: comptees,
    ecart,
    empreinte: texte(valeurs["empreinte"]),
  };
}

/** The closing of a day among the stored ones. */
export function clotureDuJour(clotures: readonly ValeursEnregistrement[], jour: string): Cloture | null {
  const cle = cleTriDate(jour);
  for (const valeurs of clotures) {
    const cloture = lireCloture(valeurs);
    if (cloture && cleTriDate(cloture.jour) === cle) return cloture;
  }
  return null;
}

/** The "CLOTURE_CAISSE" entry of a closing written to `table`; none for any other record. */
export function entreeJournalCloture(table: string, valeurs: ValeursEnregistrement): { action: string; cible: string; details: string } | null {
  const cloture = table === TABLE_CLOTURES ? lireCloture(valeurs) : null;
  return cloture ? { action: ACTION_CLOTURE, cible: `${TABLE_CLOTURES}:${cloture.id}`, details: detailsJournal(cloture) } : null;
}

/** The journal entry's details: the totals and the digest, readable on their own. */
export function detailsJournal(cloture: Cloture): string {
  const { jour, entrees, sorties, net, tickets, annulees, modes, especes_comptees, ecart, empreinte } = cloture;
  return JSON.stringify({ jour, entrees, sorties, net, tickets, annulees, modes, especes_comptees, ecart, empreinte });
}

/** Said in words: the documents' font has no arrow. */
function changement(libelle: string, avant: string, apres: string): string {
  return `${libelle} : ${avant} à la clôture, ${apres} maintenant`;
}

function ecartMontant(libelle: string, avant: number, apres: number, devise: string): string[] {
  return avant === apres ? [] : [changement(libelle, formatMontant(avant, devise), formatMontant(apres, devise))];
}

/**
 * What differs between the day as closed and as it stands now; empty when nothing changed.
 * An edit that leaves every total as it was still shows, through the digest.
 */
export function changementsDepuisCloture(cloture: Cloture, bilan: BilanJournee, empreinte: string, devise: string): string[] {
  const changements: string[] = [];
  const modes = new Set([...cloture.modes.map((m) => m.mode), ...bilan.modes.map((m) => m.mode)]);
  for (const mode of modes) {
    const avant = cloture.modes.find((m) => m.mode === mode) ?? { entrees: 0, sorties: 0 };
    const apres = bilan.modes.find((m) => m.mode === mode) ?? { entrees: 0, sorties: 0 };
    changements.push(...ecartMontant(`${mode}, entrées`, avant.entrees, apres.entrees, devise));
    changements.push(...ecartMontant(`${mode}, sorties`, avant.sorties, apres.sorties, devise));
  }
  changements.push(...ecartMontant("Solde net", cloture.net, bilan.net, devise));
  if (cloture.tickets !== bilan.tickets) changements.push(changement("Tickets", String(cloture.tickets), String(bilan.tickets)));
  if (cloture.annulees !== bilan.annulees.length) changements.push(changement("Annulées", String(cloture.annulees), String(bilan.annulees.length)));
  if (changements.length === 0 && cloture.empreinte !== empreinte) changements.push("Opérations modifiées, totaux inchangés");
  return changements;
}

/** "Journée clôturée le 15/12/2026 à 21:04 par caisse : la modification sera signalée". */
export function avertissementJourneeCloturee(cloture: Cloture): string {
  return `Journée clôturée le ${momentLocal(cloture.cloture_le)} par ${cloture.cloture_par || "—"} : la modification sera signalée`;
}

/** "15/12/2026 à 21:04" in the device's time zone. */
export function momentLocal(iso: string): string {
  const date = new Date(iso);
  if (Number.isNaN(date.getTime())) return "—";
  return `${aujourdhui(date)} à ${heureMinutes(date)}`;
}
