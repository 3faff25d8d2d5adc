// Unlock: which accounts can be chosen, what the status line says, and the check of a PIN.
import { estPinComplet, LONGUEUR_PIN } from "../assistant/creation";
import type { Compte } from "../comptes/compte";
import { egalSansFuite, hacherSecret } from "../comptes/hachage";

export const MESSAGES_VERIFICATION = {
  identifiantVide: "Sélectionnez ou saisissez votre identifiant.",
  pinIncomplet: "Saisissez votre code PIN personnel à 6 chiffres.",
  introuvable: "Identifiant introuvable sur cet appareil.",
  revoque: "Ce compte a été révoqué par le Propriétaire.",
  pinIncorrect: "Code PIN incorrect. Veuillez réessayer.",
} as const;

/** Active accounts, the owner first, then by identifier in French order. */
export function comptesChoisissables(comptes: readonly Compte[]): Compte[] {
  return comptes
    .filter((c) => c.actif)
    .sort((a, b) => {
      const proprietaire = Number(b.role === "proprietaire") - Number(a.role === "proprietaire");
      return proprietaire || a.identifiant.localeCompare(b.identifiant, "fr");
    });
}

/** The identifier chosen when the screen opens. */
export function choixInitial(comptes: readonly Compte[]): string {
  return (comptesChoisissables(comptes)[0] ?? comptes[0])?.identifiant ?? "";
}

export interface EtatSaisiePin {
  pin: string;
  enVerification: boolean;
  erreurPin: boolean;
}

export function ligneStatutPin({ pin, enVerification, erreurPin }: EtatSaisiePin): string {
  if (enVerification) return "Vérification sécurisée…";
  if (erreurPin) return "Code PIN erroné — saisissez vos 6 chiffres";
  if (pin.length === 0) return "Saisissez vos 6 chiffres";
  if (pin.length < LONGUEUR_PIN) return `Saisie en cours : ${pin.length} / 6 chiffres`;
  return "6 / 6 chiffres saisis — prêt à déverrouiller";
}

export type ResultatVerificationPin =
  | { ok: true; compte: Compte }
  /** `pinErrone` marks a wrong PIN: the field is emptied and shown in error. */
  | { ok: false; message: string; pinErrone: boolean };

type Hacheur = (secret: string, selHex: string) => Promise<string>;

/** The checks in their order; the first failure stops. Never throws. */
export async function verifierPin(
  comptes: readonly Compte[],
  identifiantSaisi: string,
  pin: string,
  hacher: Hacheur = hacherSecret,
): Promise<ResultatVerificationPin> {
  const identifiant = identifiantSaisi.trim().toLowerCase();
  if (identifiant === "") return { ok: false, message: MESSAGES_VERIFICATION.identifiantVide, pinErrone: false };
  if (!estPinComplet(pin)) return { ok: false, message: MESSAGES_VERIFICATION.pinIncomplet, pinErrone: false };
  const memes = comptes.filter((c) => c.identifiant.toLowerCase() === identifiant);
  if (memes.length === 0) return { ok: false, message: MESSAGES_VERIFICATION.introuvable, pinErrone: false };
  // Identifiers are unique without regard to case; should a copy ever slip in, the active one is meant.
  const compte = memes.find((c) => c.actif) ?? (memes[0] as Compte);
  if (!compte.actif) return { ok: false, message: MESSAGES_VERIFICATION.revoque, pinErrone: false };
  let empreinte: string;
  try {
    empreinte = await hacher(pin, compte.sel_hex);
  } catch (erreur) {
    return { ok: false, message: erreur instanceof Error ? erreur.message : String(erreur), pinErrone: false };
  }
  if (compte.pin_hash_hex === "" || !egalSansFuite(empreinte, compte.pin_hash_hex)) {
    return { ok: false, message: MESSAGES_VERIFICATION.pinIncorrect, pinErrone: true };
  }
  return { ok: true, compte };
}
