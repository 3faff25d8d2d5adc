// Whether this page is a collaborator's browser: decided once at start, from the page's address,
// the Wi-Fi server's mark and, when that is not enough, the server's own answer.

import { texte } from "../../data";
import { appareilLu } from "./filesParCompte";

export interface Page {
  /** The query part of the address, with or without its "?". */
  query: string;
  chemin: string;
  /** The meta element "keldra-wifi-host" that the Wi-Fi server inserts. */
  metaPresente: boolean;
  /** The desktop window of the main device. */
  hotePresent: boolean;
}

export interface InfoCollaborateur {
  estSecondaire: boolean;
  app_nom: string;
  app_version: string;
  structure_nom: string;
  revision: number;
  inviteParam: string;
  /** The main device's identifier (32 hexadecimal characters); empty when its server gives none. */
  appareil_maitre: string;
}

/** What the info call gave: null when the main device did not answer at all. */
export type ReponseInfo = { statut: number; typeContenu: string; corps: unknown } | null;

export const CHEMIN_REJOINDRE = "/rejoindre-equipe";

export function parametreInvite(query: string): string {
  return (new URLSearchParams(query).get("invite") ?? "").trim();
}

function indices(page: Page): { invite: string; rejoindre: boolean } {
  return { invite: parametreInvite(page.query), rejoindre: page.chemin.includes(CHEMIN_REJOINDRE) };
}

/** Without a join address, the desktop window and a page the server did not mark are never collaborators. */
export function infoNecessaire(page: Page): boolean {
  const { invite, rejoindre } = indices(page);
  if (rejoindre || invite !== "") return true;
  return page.metaPresente && !page.hotePresent;
}

export function conclureDetection(page: Page, reponse: ReponseInfo): InfoCollaborateur {
  const { invite, rejoindre } = indices(page);
  const parAdresse = rejoindre || invite !== "";
  const base: InfoCollaborateur = { estSecondaire: parAdresse, app_nom: "", app_version: "", structure_nom: "", revision: 0, inviteParam: invite, appareil_maitre: "" };
  if (!infoNecessaire(page)) return { ...base, estSecondaire: false };
  if (reponse === null || reponse.statut < 200 || reponse.statut > 299) return base;
  if (!reponse.typeContenu.includes("application/json")) return { ...base, estSecondaire: false };
  const corps = typeof reponse.corps === "object" && reponse.corps !== null ? (reponse.corps as Record<string, unknown>) : {};
  if (corps.mode_principal !== true) return base;
  return {
    estSecondaire: true,
    app_nom: texte(corps.app_nom),
    app_version: texte(corps.app_version),
    structure_nom: texte(corps.structure_nom),
    revision: typeof corps.revision === "number" ? corps.revision : 0,
    inviteParam: invite,
    appareil_maitre: appareilLu(corps.appareil_maitre),
  };
}
