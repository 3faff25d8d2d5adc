// What the assistant checks and builds before creating the owner.
import { mentionPays, paysParCode, PROFIL_STRUCTURE_DEFAUT, type ProfilStructure } from "../../data";
import type { ProgressionAssistant } from "./progression";

export const LONGUEUR_PIN = 6;

/** Digits only, at most six: what a PIN field keeps of what was typed. */
export function nettoyerPin(saisie: string): string {
  return saisie.replace(/\D/g, "").slice(0, LONGUEUR_PIN);
}

export function estPinComplet(pin: string): boolean {
  return /^\d{6}$/.test(pin);
}

/** The step-1 field a refusal is about, so that the assistant shows it beside that field. */
export type ChampRefuse = "identifiant" | "pin" | "confirmation";

export interface RefusAssistant {
  champ: ChampRefuse;
  message: string;
}

/** What the owner account itself needs: the first failing check, or undefined. */
export function verifierCompteProprietaire(identifiant: string, pin: string): RefusAssistant | undefined {
  if (identifiant.trim() === "") return { champ: "identifiant", message: "L'identifiant Propriétaire est obligatoire." };
  if (!estPinComplet(pin)) return { champ: "pin", message: "Le code PIN doit comporter exactement 6 chiffres." };
  return undefined;
}

/** The assistant's checks: the account's, then the PIN typed a second time, which must match. */
export function verifierAssistant(identifiant: string, pin: string, confirmation: string): RefusAssistant | undefined {
  const refus = verifierCompteProprietaire(identifiant, pin);
  if (refus) return refus;
  if (confirmation !== pin) return { champ: "confirmation", message: "La confirmation du code PIN ne correspond pas." };
  return undefined;
}

export function structureDepuisAssistant(champs: ProgressionAssistant): ProfilStructure {
  const pays = paysParCode(champs.paysCode);
  return {
    ...PROFIL_STRUCTURE_DEFAUT,
    nomOrganisme: champs.nomOrganisme.trim() || "Mon Entreprise",
    niveaux: [],
    paysCode: pays.code,
    devise: pays.deviseAffichee,
    mentionsDroite: mentionPays(pays),
    villeSignature: champs.villeSignature.trim() || pays.capitale,
    signataireTitre: "",
    signataireNom: champs.signataireNom.trim(),
    signataireFonction: champs.signataireFonction.trim() || "Le Responsable",
    afficherLogo: false,
    apposerSignature: false,
    apposerCachet: false,
  };
}
