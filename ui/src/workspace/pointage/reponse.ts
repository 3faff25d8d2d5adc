// The answer shown at the door for one card: whether the member may come in, in one colour and a
// few words. Pure: the screen gives the subscription found (or none) and the clock.

import { formatMontant, lireNombre, texte, type Enregistrement } from "../../data";
import { CHAMP_CARTE } from "./cartes";
import { jourCourant, jourDe } from "../../data/formats/jours";
import { prenomDe } from "./prenom";

export type Ton = "vert" | "orange" | "rouge";

/** As stored with each visit and listed with it. */
export const RESULTATS = {
  valide: "Valide",
  aRenouveler: "Expire bientôt",
  soldeDu: "Solde dû",
  expire: "Expiré",
  suspendu: "Suspendu",
  inconnue: "Carte inconnue",
} as const;

export type ResultatPassage = (typeof RESULTATS)[keyof typeof RESULTATS];

/** Days left at which the member is told to renew, as the subscriptions' "À renouveler (J-5)". */
export const JOURS_AVANT_RAPPEL = 5;

export interface ReponsePointage {
  ton: Ton;
  resultat: ResultatPassage;
  titre: string;
  details: string[];
  /** The card as typed or scanned. */
  code: string;
  nom: string;
  /** What the member still owes, 0 when nothing. */
  du: number;
  abonnement?: Enregistrement;
}

export function reponseInconnue(code: string): ReponsePointage {
  return { ton: "rouge", resultat: RESULTATS.inconnue, titre: "Carte inconnue", details: code ? [code] : [], code, nom: "", du: 0 };
}

function avertissementEcheance(joursRestants: number): string {
  return joursRestants === 0 ? "Expire aujourd'hui" : `Expire dans ${joursRestants} jour(s)`;
}

export function reponsePour(abonnement: Enregistrement | undefined, code: string, maintenant: Date, devise: string): ReponsePointage {
  if (!abonnement) return reponseInconnue(code);
  const nom = texte(abonnement["nom_client"]).trim();
  const carte = texte(abonnement[CHAMP_CARTE]) || code;
  const echeance = texte(abonnement["date_echeance"]);
  const fin = jourDe(echeance);
  const attendu = lireNombre(abonnement["montant_attendu"]);
  const du = attendu === null ? 0 : attendu - (lireNombre(abonnement["montant_verse"]) ?? 0);
  const solde = du > 0 ? [`Solde dû : ${formatMontant(du, devise)}`] : [];
  const commun = { code: carte, nom, abonnement, du: Math.max(0, du) };

  if (texte(abonnement["statut"]) === "Suspendu") {
    return { ...commun, ton: "rouge", resultat: RESULTATS.suspendu, titre: "Abonnement suspendu", details: [nom, ...solde] };
  }
  const restants = fin === null ? -1 : fin - jourCourant(maintenant);
  if (restants < 0) {
    const titre = fin === null ? "Abonnement expiré" : `Abonnement expiré le ${echeance}`;
    return { ...commun, ton: "rouge", resultat: RESULTATS.expire, titre, details: [nom, ...solde] };
  }
  const titre = `Bienvenue ${prenomDe(nom)} — abonnement valable jusqu'au ${echeance}`;
  const bientot = restants <= JOURS_AVANT_RAPPEL ? [avertissementEcheance(restants)] : [];
  if (bientot.length === 0 && solde.length === 0) return { ...commun, ton: "vert", resultat: RESULTATS.valide, titre, details: [] };
  return { ...commun, ton: "orange", resultat: bientot.length > 0 ? RESULTATS.aRenouveler : RESULTATS.soldeDu, titre, details: [...bientot, ...solde] };
}
