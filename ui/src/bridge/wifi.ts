// Wrappers of the Wi-Fi server commands. Without a host they answer the values of a stopped server,
// so the sharing panel can be drawn in a plain browser.
import { hotePresent, invoquer } from "./hote";
import {
  booleenOu,
  nombreOu,
  objetDepuisJson,
  objetsOu,
  REPONSE_ILLISIBLE,
  texteOu,
  type ObjetJson,
} from "./lecture";

export const PORT_WIFI_PAR_DEFAUT = 47820;
/**
 * Asks the host for the port it served on last (47820 the first time): phones keep the address
 * their page came from, and a port taken by another program is an error rather than a new address.
 */
const PORT_WIFI_RETENU = 0;

/** Status record of the Wi-Fi server; sessions are kept whole as the server sent them. */
export interface EtatWifi {
  actif: boolean;
  ip: string;
  port: number;
  url_base: string;
  sessions: ObjetJson[];
  revision: number;
}

export type ResultatWifi = { ok: true } | { ok: false; message: string };

export type ResultatDemarrageWifi = { ok: true; etat: EtatWifi } | { ok: false; message: string };

export interface ResultatSnapshotWifi {
  ok: boolean;
  revision: number;
  /** The host's error text when the push was refused. */
  message?: string;
}

export interface ChangementsWifi {
  mutations: ObjetJson[];
  /** Whole account list when the server changed an account since the last pull, else null. */
  comptes_maj: ObjetJson[] | null;
  /** Whole invitation list when the server changed one since the last pull, else null. */
  invitations_maj: ObjetJson[] | null;
  sessions: ObjetJson[];
  revision: number;
}

/** ok false means that nothing could be read: the caller must keep its displayed status. */
export type ResultatTirageWifi = ({ ok: true } & ChangementsWifi) | ({ ok: false; message: string } & ChangementsWifi);

export function etatWifiInitial(): EtatWifi {
  return { actif: false, ip: "127.0.0.1", port: PORT_WIFI_PAR_DEFAUT, url_base: "", sessions: [], revision: 0 };
}

function aucunChangement(): ChangementsWifi {
  return { mutations: [], comptes_maj: null, invitations_maj: null, sessions: [], revision: 0 };
}

function lireEtat(objet: ObjetJson): EtatWifi {
  const initial = etatWifiInitial();
  return {
    actif: booleenOu(objet, "actif", initial.actif),
    ip: texteOu(objet, "ip", initial.ip),
    port: nombreOu(objet, "port", initial.port),
    url_base: texteOu(objet, "url_base", initial.url_base),
    sessions: objetsOu(objet, "sessions"),
    revision: nombreOu(objet, "revision", initial.revision),
  };
}

function listeOuNull(objet: ObjetJson, cle: string): ObjetJson[] | null {
  return Array.isArray(objet[cle]) ? objetsOu(objet, cle) : null;
}

function origineDeLaPage(): string {
  return typeof location === "undefined" ? "" : location.origin;
}

export async function demarrerPartageWifi(snapshotJson: string): Promise<ResultatDemarrageWifi> {
  if (!hotePresent()) return { ok: true, etat: { ...etatWifiInitial(), url_base: origineDeLaPage() } };
  const reponse = await invoquer("demarrer_serveur_wifi", { port: PORT_WIFI_RETENU, snapshotJson });
  if (!reponse.ok) return { ok: false, message: reponse.erreur };
  const objet = objetDepuisJson(reponse.valeur);
  return objet ? { ok: true, etat: lireEtat(objet) } : { ok: false, message: REPONSE_ILLISIBLE };
}

export async function arreterPartageWifi(): Promise<ResultatWifi> {
  if (!hotePresent()) return { ok: true };
  const reponse = await invoquer("arreter_serveur_wifi");
  return reponse.ok ? { ok: true } : { ok: false, message: reponse.erreur };
}

/** Never fails: any trouble gives the status of a stopped server. */
export async function lireEtatWifi(): Promise<EtatWifi> {
  if (!hotePresent()) return etatWifiInitial();
  const reponse = await invoquer("etat_serveur_wifi");
  const objet = reponse.ok ? objetDepuisJson(reponse.valeur) : undefined;
  return objet ? lireEtat(objet) : etatWifiInitial();
}

export async function pousserSnapshotWifi(snapshotJson: string): Promise<ResultatSnapshotWifi> {
  if (!hotePresent()) return { ok: false, revision: 0 };
  const reponse = await invoquer("maj_snapshot_wifi", { snapshotJson });
  if (!reponse.ok) return { ok: false, revision: 0, message: reponse.erreur };
  const objet = objetDepuisJson(reponse.valeur);
  if (!objet) return { ok: false, revision: 0, message: REPONSE_ILLISIBLE };
  return { ok: booleenOu(objet, "ok", false), revision: nombreOu(objet, "revision", 0) };
}

export async function tirerMutationsWifi(): Promise<ResultatTirageWifi> {
  if (!hotePresent()) return { ok: true, ...aucunChangement() };
  const reponse = await invoquer("tirer_mutations_wifi");
  if (!reponse.ok) return { ok: false, message: reponse.erreur, ...aucunChangement() };
  const objet = objetDepuisJson(reponse.valeur);
  if (!objet) return { ok: false, message: REPONSE_ILLISIBLE, ...aucunChangement() };
  return {
    ok: true,
    mutations: objetsOu(objet, "mutations"),
    comptes_maj: listeOuNull(objet, "comptes_maj"),
    invitations_maj: listeOuNull(objet, "invitations_maj"),
    sessions: objetsOu(objet, "sessions"),
    revision: nombreOu(objet, "revision", 0),
  };
}

export async function revoquerSessionWifi(token: string): Promise<ResultatWifi> {
  if (!hotePresent()) return { ok: true };
  const reponse = await invoquer("revoquer_session_wifi", { token });
  return reponse.ok ? { ok: true } : { ok: false, message: reponse.erreur };
}
