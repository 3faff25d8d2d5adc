// The invitation record and list: six-digit codes valid 15 minutes that admit one collaborator
// account through the join page of the Wi-Fi server.

import { texte } from "../../data";
import { numeroWhatsApp } from "./numeroWhatsApp";

export const CLE_INVITATIONS = "invitations_equipe";
export const DUREE_INVITATION_MS = 900_000;
const MAX_INVITATIONS = 30;
const CHEMIN_REJOINDRE = "/rejoindre-equipe?invite=";

export type StatutInvitation = "active" | "reservee" | "consommee" | "expiree";
const STATUTS: readonly string[] = ["active", "reservee", "consommee", "expiree"];

export interface Invitation {
  code: string;
  collaborateur_id: string;
  identifiant: string;
  nom_complet: string;
  /** May be empty. */
  telephone_whatsapp: string;
  lien_local: string;
  cree_le: string;
  expire_le: string;
  expire_le_ms: number;
  statut: StatutInvitation;
}

export const MESSAGES_VALIDITE = {
  utilisee: "Cette invitation a déjà été utilisée.",
  expiree: "Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.",
} as const;

/** A 32-bit unsigned value modulo 1 000 000, as six digits with leading zeros. */
export function codeInvitation(n: number): string {
  return String((n >>> 0) % 1_000_000).padStart(6, "0");
}

export function tirerCode(): string {
  return codeInvitation(crypto.getRandomValues(new Uint32Array(1))[0]!);
}

export function lienInvitation(baseAdresse: string, code: string): string {
  return baseAdresse.replace(/\/+$/, "") + CHEMIN_REJOINDRE + code;
}

export function creerInvitation(
  compte: { id: string; identifiant: string; nom_complet?: string; telephone_whatsapp?: string },
  baseAdresse: string,
  maintenantMs: number,
  code = tirerCode(),
): Invitation {
  const expireLeMs = maintenantMs + DUREE_INVITATION_MS;
  return {
    code,
    collaborateur_id: compte.id,
    identifiant: compte.identifiant,
    nom_complet: compte.nom_complet || compte.identifiant,
    telephone_whatsapp: numeroWhatsApp(compte.telephone_whatsapp ?? ""),
    lien_local: lienInvitation(baseAdresse, code),
    cree_le: new Date(maintenantMs).toISOString(),
    expire_le: new Date(expireLeMs).toISOString(),
    expire_le_ms: expireLeMs,
    statut: "active",
  };
}

/** Newest first; the 31st drops the oldest. */
export function ajouterInvitation(liste: readonly Invitation[], invitation: Invitation): Invitation[] {
  return [invitation, ...liste].slice(0, MAX_INVITATIONS);
}

/**
 * A stored or received list, each entry's fields read with their types and every other field kept.
 * An expiry that cannot be read counts as long past: such an invitation admits nobody.
 */
export function lireInvitations(valeur: unknown): Invitation[] {
  if (!Array.isArray(valeur)) return [];
  return valeur
    .filter((e): e is Record<string, unknown> => typeof e === "object" && e !== null && !Array.isArray(e))
    .map((e) => {
      const expireLe = texte(e.expire_le);
      const ms = typeof e.expire_le_ms === "number" && Number.isFinite(e.expire_le_ms) ? e.expire_le_ms : Date.parse(expireLe);
      return {
        ...e,
        code: texte(e.code),
        collaborateur_id: texte(e.collaborateur_id),
        identifiant: texte(e.identifiant),
        nom_complet: texte(e.nom_complet),
        telephone_whatsapp: texte(e.telephone_whatsapp),
        lien_local: texte(e.lien_local),
        cree_le: texte(e.cree_le),
        expire_le: expireLe,
        expire_le_ms: Number.isFinite(ms) ? ms : 0,
        statut: STATUTS.includes(texte(e.statut)) ? (e.statut as StatutInvitation) : "active",
      };
    });
}

export function validiteInvitation(invitation: Invitation, maintenantMs: number): { ok: true } | { ok: false; message: string } {
  if (invitation.statut === "consommee") return { ok: false, message: MESSAGES_VALIDITE.utilisee };
  if (!(maintenantMs <= invitation.expire_le_ms)) return { ok: false, message: MESSAGES_VALIDITE.expiree };
  return { ok: true };
}

/**
 * The owner checks a code by hand: the newest invitation with it decides, and when it is valid every
 * invitation carrying that code is consumed.
 */
export function validerCode(
  liste: readonly Invitation[],
  saisi: string,
  maintenantMs: number,
): { ok: true; liste: Invitation[]; invitation: Invitation } | { ok: false; message: string } {
  const code = saisi.trim();
  if (!/^\d{6}$/.test(code)) return { ok: false, message: "Saisissez le code d'invitation à 6 chiffres." };
  const trouvee = liste.find((i) => i.code === code);
  if (!trouvee) return { ok: false, message: "Aucun code d'invitation correspondant trouvé sur cet appareil maître." };
  const validite = validiteInvitation(trouvee, maintenantMs);
  if (!validite.ok) return validite;
  const consommee = (i: Invitation): Invitation => (i.code === code ? { ...i, statut: "consommee" } : i);
  return { ok: true, liste: liste.map(consommee), invitation: consommee(trouvee) };
}
