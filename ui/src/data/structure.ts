// The organisation profile: name, country, currency, document mentions, signatory and
// images. Stored under "structure" in `parametres` and always read over these defaults.

import { mentionPays, paysParCode } from "./formats/pays";

export interface ProfilStructure {
  nomOrganisme: string;
  niveaux: string[];
  paysCode: string;
  /** The currency written next to amounts. */
  devise: string;
  mentionsDroite: string;
  villeSignature: string;
  signataireTitre: string;
  signataireNom: string;
  signataireFonction: string;
  /** The gym's own WhatsApp number, where the day's cash close is sent; empty: chosen in WhatsApp. */
  whatsappStructure: string;
  afficherLogo: boolean;
  apposerSignature: boolean;
  apposerCachet: boolean;
  logoDataUrl: string;
  signatureDataUrl: string;
  cachetDataUrl: string;
}

export const CLE_STRUCTURE = "structure";

export const PROFIL_STRUCTURE_DEFAUT: Readonly<ProfilStructure> = Object.freeze({
  nomOrganisme: "Mon Entreprise",
  niveaux: [],
  paysCode: "CG",
  devise: "FCFA",
  mentionsDroite: "République du Congo\nDevise : FCFA (XAF)",
  villeSignature: "Brazzaville",
  signataireTitre: "",
  signataireNom: "",
  signataireFonction: "Le Responsable",
  whatsappStructure: "",
  afficherLogo: false,
  apposerSignature: false,
  apposerCachet: false,
  logoDataUrl: "",
  signatureDataUrl: "",
  cachetDataUrl: "",
});

function memeForme(valeur: unknown, defaut: unknown): boolean {
  if (Array.isArray(defaut)) return Array.isArray(valeur) && valeur.every((v) => typeof v === "string");
  return typeof valeur === typeof defaut;
}

/**
 * A stored profile read over the defaults: a missing or mistyped member takes its default;
 * members this version does not know are kept, so that saving the profile loses nothing.
 */
export function profilSurDefauts(stocke: unknown): ProfilStructure {
  const source = typeof stocke === "object" && stocke !== null && !Array.isArray(stocke) ? (stocke as Record<string, unknown>) : {};
  const profil: Record<string, unknown> = { ...source };
  for (const [cle, defaut] of Object.entries(PROFIL_STRUCTURE_DEFAUT)) {
    const valeur = source[cle];
    profil[cle] = memeForme(valeur, defaut) ? (Array.isArray(valeur) ? [...valeur] : valeur) : Array.isArray(defaut) ? [] : defaut;
  }
  return profil as unknown as ProfilStructure;
}

/** The profile after choosing a country: its code, its displayed currency and its document mention. */
export function profilAvecPays(profil: ProfilStructure, code: string): ProfilStructure {
  const pays = paysParCode(code);
  return { ...profil, paysCode: pays.code, devise: pays.deviseAffichee, mentionsDroite: mentionPays(pays) };
}
