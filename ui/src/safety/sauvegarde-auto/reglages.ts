// What the device keeps about its automatic backups, under one settings key: the public key, the
// private key as the passphrase locked it, and how the last backups went. None of it opens a backup.

import { estObjet } from "../../data";
import { ALGORITHME_PAIRE, type ClePriveeChiffree, type ClesSauvegarde } from "./cles";

export const CLE_REGLAGES_SAUVEGARDE_AUTO = "sauvegarde_automatique";

export interface ReglagesSauvegardeAuto {
  cles: ClesSauvegarde;
  /** ISO instants. */
  active_le: string;
  derniere?: { instant: string; chemin: string };
  /** The last attempt that failed, with the reason shown on the dashboard. */
  echec?: { instant: string; raison: string };
}

const texte = (v: unknown): v is string => typeof v === "string" && v !== "";
const instant = (v: unknown): v is string => texte(v) && !Number.isNaN(Date.parse(v));

function privee(v: unknown): ClePriveeChiffree | undefined {
  if (!estObjet(v) || !texte(v["sel"]) || !texte(v["iv"]) || !texte(v["donnees"])) return undefined;
  const iterations = v["iterations"];
  if (typeof iterations !== "number" || !Number.isInteger(iterations) || iterations < 1) return undefined;
  return { format: "PKCS8", algorithme: "AES-256-GCM", kdf: "PBKDF2-SHA-256", iterations, sel: v["sel"], iv: v["iv"], donnees: v["donnees"] };
}

/** The stored settings read over their expected shape; anything else reads as not activated. */
export function lireReglages(valeur: unknown): ReglagesSauvegardeAuto | undefined {
  if (!estObjet(valeur) || !instant(valeur["active_le"]) || !estObjet(valeur["cles"])) return undefined;
  const cles = valeur["cles"];
  const lue = privee(cles["privee"]);
  if (cles["algorithme"] !== ALGORITHME_PAIRE || !texte(cles["publique"]) || !lue) return undefined;
  const reglages: ReglagesSauvegardeAuto = { cles: { algorithme: ALGORITHME_PAIRE, publique: cles["publique"], privee: lue }, active_le: valeur["active_le"] };
  const derniere = valeur["derniere"];
  if (estObjet(derniere) && instant(derniere["instant"]) && typeof derniere["chemin"] === "string") {
    reglages.derniere = { instant: derniere["instant"], chemin: derniere["chemin"] };
  }
  const echec = valeur["echec"];
  if (estObjet(echec) && instant(echec["instant"]) && texte(echec["raison"])) reglages.echec = { instant: echec["instant"], raison: echec["raison"] };
  return reglages;
}

