// The join screen's checks of what the collaborator typed, in the order the screen applies them.
import { estPinComplet, LONGUEUR_PIN } from "../assistant/creation";

export type Verdict<T> = ({ ok: true } & T) | { ok: false; message: string };

export const LONGUEUR_MIN_MOT_DE_PASSE = 6;

/** What the link's "invite" parameter gives the code field: its digits, at most six. */
export function chiffresInvite(parametre: string): string {
  return parametre.replace(/\D/g, "").slice(0, LONGUEUR_PIN);
}

export function verifierCode(saisi: string): Verdict<{ code: string }> {
  const code = saisi.trim();
  if (!/^\d{6}$/.test(code)) return { ok: false, message: "Saisissez le code d'invitation à 6 chiffres fourni par le Propriétaire." };
  return { ok: true, code };
}

/** The identifier comes back trimmed and lower-cased, as the server compares it. */
export function verifierIdentite(identifiant: string, pin: string): Verdict<{ identifiant: string }> {
  const propre = identifiant.trim().toLowerCase();
  if (propre === "") return { ok: false, message: "Saisissez votre identifiant collaborateur." };
  if (!estPinComplet(pin)) return { ok: false, message: "Saisissez votre code PIN à 6 chiffres." };
  return { ok: true, identifiant: propre };
}

/** What the server says of the account: its salt and the two flags that shape the form. */
export interface CompteVise {
  sel: string;
  aMotDePasse: boolean;
  premierAcces: boolean;
}

export interface Secrets {
  motDePasse: string;
  pin: string;
  nouveauMdp: string;
  confirmationMdp: string;
  nouveauPin: string;
  confirmationPin: string;
}

/** Right after the salt call: a first access whose new secrets are still empty stops to show their block. */
export function premierAccesAFaire(compte: CompteVise, secrets: Secrets): string | undefined {
  if (compte.premierAcces && (secrets.nouveauMdp === "" || secrets.nouveauPin === ""))
    return "Premier accès détecté : définissez votre nouveau mot de passe personnel et votre nouveau PIN à 6 chiffres ci-dessous.";
  return undefined;
}

/** The first failing check once the account is known, or undefined when the sign-in can be sent. */
export function verifierSecrets(compte: CompteVise, s: Secrets): string | undefined {
  if (compte.aMotDePasse && s.motDePasse === "") return "Saisissez votre mot de passe.";
  if (!compte.premierAcces) return undefined;
  if ([...s.nouveauMdp].length < LONGUEUR_MIN_MOT_DE_PASSE) return "Votre nouveau mot de passe personnel doit contenir au moins 6 caractères.";
  if (s.confirmationMdp !== s.nouveauMdp) return "La confirmation du nouveau mot de passe ne correspond pas.";
  if (compte.aMotDePasse && s.nouveauMdp === s.motDePasse) return "Choisissez un mot de passe différent du mot de passe initial.";
  if (!estPinComplet(s.nouveauPin)) return "Votre nouveau PIN personnel doit comporter exactement 6 chiffres.";
  if (s.confirmationPin !== s.nouveauPin) return "La confirmation du nouveau PIN ne correspond pas.";
  if (s.nouveauPin === s.pin) return "Choisissez un PIN personnel différent du PIN initial.";
  return undefined;
}
