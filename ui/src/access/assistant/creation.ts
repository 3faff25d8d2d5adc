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

/** The first failing check, or undefined when the owner can be created. */
export function verifierAssistant(identifiant: string, pin: string): string | undefined {
  if (identifiant.trim() === "") return "L'identifiant Propriétaire est obligatoire.";
  if (!estPinComplet(pin)) return "Le code PIN doit comporter exactement 6 chiffres.";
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
    villeSignature: champs.villeSignature.trim() || "Brazzaville",
    signataireTitre: "",
    signataireNom: champs.signataireNom.trim(),
    signataireFonction: champs.signataireFonction.trim() || "Le Responsable",
    afficherLogo: false,
    apposerSignature: false,
    apposerCachet: false,
  };
}
