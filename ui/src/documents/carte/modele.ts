// The member cards of some subscriptions, as every rendering draws them: the gym's name and
// logo, the member's name, the card number, the end of validity, and the number as a QR code.

import { aujourdhui, texte, type ProfilStructure, type ValeursEnregistrement } from "../../data";
import { enteteDocument } from "../modele/entete";
import { composePourEntrainement, filigrane } from "../modele/entrainement";
import type { ContenuDocument } from "../types";

export const LIBELLE_CARTE = "CARTE MEMBRE";

export interface CarteMembre {
  nom: string;
  code: string;
  validite: string;
}

export interface ContenuCartes {
  /** The header, practice mark and title the viewer shows around the cards. */
  document: ContenuDocument;
  cartes: CarteMembre[];
  /** Eight per A4 sheet with cutting marks, else one card per page of its own size. */
  planche: boolean;
  organisme: string;
  logo?: string;
  /** The practice mark, written on each card. */
  mention?: string;
}

export const MESSAGE_SANS_CARTE = "Aucune carte à établir : les abonnements choisis n'ont pas de N° carte abonné.";

export function composerCartes(abonnements: readonly ValeursEnregistrement[], structure: ProfilStructure, planche: boolean, maintenant = new Date()): ContenuCartes | null {
  const avecCarte = abonnements.filter((a) => texte(a["code_abonne"]).trim() !== "");
  if (avecCarte.length === 0) return null;
  const cartes = avecCarte.map((a) => ({
    nom: texte(a["nom_client"]).trim(),
    code: texte(a["code_abonne"]).trim(),
    validite: `Valable jusqu'au ${texte(a["date_echeance"]).trim()}`,
  }));
  const document: ContenuDocument = {
    titre: cartes.length === 1 ? "Carte membre" : `Cartes membres (${cartes.length})`,
    dateDocument: aujourdhui(maintenant),
    structure,
    entetes: [],
    lignes: [],
    signable: false,
    orientation: "portrait",
    entrainement: composePourEntrainement(avecCarte),
  };
  const entete = enteteDocument(document);
  const mention = filigrane(document);
  return { document, cartes, planche, organisme: entete.organisme, ...(entete.logo ? { logo: entete.logo } : {}), ...(mention ? { mention } : {}) };
}

export function nomFichierCartes(contenu: ContenuCartes): string {
  const premiere = contenu.cartes[0]?.code ?? "";
  return contenu.cartes.length === 1 ? `Carte-membre-${premiere}.pdf` : `Cartes-membres-${contenu.cartes.length}.pdf`;
}
