// How an account reads in the team table and the team document.
import type { Compte } from "../../comptes/compte";

export const estProprietaire = (compte: Compte): boolean => compte.role === "proprietaire";

export function libellePremierAcces(compte: Compte): string {
  if (estProprietaire(compte)) return "—";
  return compte.premier_acces === true ? "À personnaliser" : "Personnalisé";
}

export const libelleStatut = (compte: Compte): string => (compte.actif ? "Actif" : "Révoqué");
