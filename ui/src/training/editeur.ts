// The publisher's own texts, printed beside its visuals on certificates and the about screen.
import { CONFIG } from "../config";

export const MARQUE_EDITEUR = "KELDRA";
export const DEVISE_EDITEUR = "Des logiciels de gestion simples, fiables et utilisables hors ligne.";
export const NOM_MANAGER = "Daniel Okemba";
export const TITRE_SIGNATAIRE = "Le Manager";
/** The city written on every title, whatever the structure's own signing city. */
export const VILLE_DELIVRANCE = "Brazzaville";
export const PORTAIL_EDITEUR = `https://www.${CONFIG.domaineEditeur}`;

/** "242060000000" as people read it: "+242 06 000 00 00". */
export function numeroAffiche(chiffres: string): string {
  const m = /^(\d{3})(\d{2})(\d{3})(\d{2})(\d{2})$/.exec(chiffres);
  return m ? `+${m.slice(1).join(" ")}` : chiffres;
}

export const NUMERO_SUPPORT = numeroAffiche(CONFIG.numeroSupport);
