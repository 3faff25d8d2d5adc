// The rows of the follow-up screen, each with what it shows and the reminder it would send.

import type { Enregistrement, ProfilStructure } from "../../data";
import { grouper, type Echeance, type Groupe } from "./echeances";
import { dernieresRelances, mentionRelance, relanceDuJour, type Relance } from "./historique";
import { GENRE_DU_GROUPE, messageRelance, type GenreRelance } from "./messages";
import { numeroWhatsApp, type NumeroWhatsApp } from "./telephone";

export interface LigneRelance {
  /** Unique on the screen: a subscription may stand in two groups. */
  cle: string;
  groupe: Groupe;
  echeance: Echeance<Enregistrement>;
  genre: GenreRelance;
  derniere: Relance | undefined;
  mention: string;
  relanceAujourdhui: boolean;
}

export interface Envoi {
  numero: NumeroWhatsApp;
  message: string;
}

export const TITRES_GROUPES: Readonly<Record<Groupe, string>> = {
  expirent: "Expirent sous 7 jours",
  expires: "Expirés depuis moins de 30 jours",
  soldes: "Soldes dus",
};

export const ORDRE_GROUPES: readonly Groupe[] = ["expirent", "expires", "soldes"];

export function lignesRelances(
  abonnements: readonly Enregistrement[],
  relances: readonly Enregistrement[],
  maintenant: Date,
  aujourdhui: number,
): Record<Groupe, LigneRelance[]> {
  const groupes = grouper(abonnements, aujourdhui);
  const dernieres = dernieresRelances(relances);
  const ligne = (groupe: Groupe) => (echeance: Echeance<Enregistrement>): LigneRelance => {
    const derniere = dernieres.get(echeance.fiche.id);
    return {
      cle: `${groupe}:${echeance.fiche.id}`,
      groupe,
      echeance,
      genre: GENRE_DU_GROUPE[groupe],
      derniere,
      mention: derniere ? mentionRelance(derniere) : "jamais relancé",
      relanceAujourdhui: relanceDuJour(derniere, maintenant),
    };
  };
  return {
    expirent: groupes.expirent.map(ligne("expirent")),
    expires: groupes.expires.map(ligne("expires")),
    soldes: groupes.soldes.map(ligne("soldes")),
  };
}

/** The number and the text of a row's reminder, built only for the rows shown or sent. */
export function envoi({ echeance, genre }: LigneRelance, structure: ProfilStructure): Envoi {
  const { fiche } = echeance;
  return {
    numero: numeroWhatsApp(fiche["telephone_client"], structure.paysCode),
    message: messageRelance(genre, {
      salle: structure.nomOrganisme,
      nom: String(fiche["nom_client"] ?? ""),
      formule: String(fiche["formule_gym"] ?? ""),
      fin: String(fiche["date_echeance"] ?? ""),
      reste: echeance.reste,
      devise: structure.devise,
    }),
  };
}
