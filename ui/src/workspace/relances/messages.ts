// The prepared WhatsApp texts of a reminder, one per kind of follow-up. Each names the gym, so the
// member knows who writes even from a number they have not saved.

import { formatMontant } from "../../data";
import type { Groupe } from "./echeances";

/** The kind of reminder, as recorded with it. */
export type GenreRelance = "echeance" | "expiration" | "solde";

export const GENRE_DU_GROUPE: Readonly<Record<Groupe, GenreRelance>> = {
  expirent: "echeance",
  expires: "expiration",
  soldes: "solde",
};

export interface DonneesMessage {
  salle: string;
  nom: string;
  formule: string;
  /** "JJ/MM/AAAA". */
  fin: string;
  reste: number;
  devise: string;
}

export function messageRelance(genre: GenreRelance, d: DonneesMessage): string {
  const solde = d.reste > 0 ? ` Reste à régler : ${formatMontant(d.reste, d.devise)}.` : "";
  switch (genre) {
    case "echeance":
      return `Bonjour ${d.nom}, votre abonnement ${d.formule} chez ${d.salle} se termine le ${d.fin}.${solde} À bientôt !`;
    case "expiration":
      return `Bonjour ${d.nom}, votre abonnement ${d.formule} chez ${d.salle} a pris fin le ${d.fin}. Nous serons heureux de vous revoir : pensez à le renouveler.${solde} À bientôt !`;
    case "solde":
      return `Bonjour ${d.nom}, il reste ${formatMontant(d.reste, d.devise)} à régler sur votre abonnement ${d.formule} chez ${d.salle}. Merci de passer à l'accueil. À bientôt !`;
  }
}
