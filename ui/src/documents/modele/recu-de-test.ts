// A subscription partly paid, as the receipt tests compose it.
import type { ValeursEnregistrement } from "../../data";

export const ABONNEMENT_ACOMPTE: ValeursEnregistrement = {
  id: "a1",
  code_abonne: "ABO-0007",
  date_debut: "01/12/2026",
  nom_client: "M. Clarence Mbemba",
  formule_gym: "Mensuel Muscu + Cardio",
  date_echeance: "31/12/2026",
  montant_attendu: 25000,
  montant_verse: 13500,
  statut: "Acompte versé",
};
