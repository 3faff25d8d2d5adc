// The record sheet: one record as label/value boxes, with the amount in words when the
// document is about money.

import {
  afficherValeurChamp,
  estChampMontant,
  estExemple,
  lireNombre,
  montantEnLettres,
  type DefinitionModule,
  type ProfilStructure,
  type ValeursEnregistrement,
} from "../../data";
import { type ContenuDocument, type Orientation, type PaireFiche } from "../types";
import { libelleCourt, referenceEnregistrement } from "./champs";

/** Beyond this many characters a value takes a whole row of boxes. */
export const LONGUEUR_PLEINE_LARGEUR = 48;

const DOCUMENT_ARGENT =
  /(contrat|re[çc]u|quittance|facture|vente|versement|caisse|encaissement|paiement|paie|bulletin|cotisation|loyer|acompte|solde|d[ée]charge|indemnit|contribution|honoraire|devis|commande|r[èe]glement)/i;

/** Where the amount of a money document is looked for first, in this order. */
const CHAMPS_MONTANT_PRIORITAIRES = [
  "montant_total",
  "montant_verse",
  "montant_mvt",
  "cout_total",
  "net_a_payer",
  "montant_attendu",
  "montant",
];

export function estDocumentArgent(module: DefinitionModule, titre: string): boolean {
  return DOCUMENT_ARGENT.test(`${module.objetCentral} ${titre} ${module.table}`.toLowerCase());
}

/** The first positive amount among the preferred fields, then among every money field; null when none. */
export function montantDuDocument(module: DefinitionModule, enregistrement: ValeursEnregistrement): number | null {
  const champsArgent = module.champs.filter(estChampMontant);
  const prioritaires = CHAMPS_MONTANT_PRIORITAIRES.flatMap((cle) => champsArgent.filter((champ) => champ.cle === cle));
  for (const champ of [...prioritaires, ...champsArgent]) {
    const montant = lireNombre(enregistrement[champ.cle]);
    if (montant !== null && montant > 0) return montant;
  }
  return null;
}

export interface ParametresFiche {
  module: DefinitionModule;
  structure: ProfilStructure;
  devise: string;
  enregistrement: ValeursEnregistrement;
  titre: string;
  orientation: Orientation;
  date: string;
}

export function composerFiche(p: ParametresFiche): ContenuDocument {
  const { module, devise, enregistrement } = p;
  const pairesFiche: PaireFiche[] = module.champs.map((champ) => {
    const valeur = afficherValeurChamp(champ, enregistrement[champ.cle], devise);
    return {
      libelle: libelleCourt(module, champ, devise),
      valeur,
      estMontant: estChampMontant(champ),
      pleineLargeur: champ.type === "textarea" || valeur.length > LONGUEUR_PLEINE_LARGEUR,
    };
  });
  const montant = estDocumentArgent(module, p.titre) ? montantDuDocument(module, enregistrement) : null;
  return {
    titre: p.titre,
    sousTitre: `${module.nom} — ${estExemple(enregistrement) ? "Exemple pré-rempli, sans valeur officielle" : "Document officiel"}`,
    reference: referenceEnregistrement(enregistrement, module.colonnes[0]),
    dateDocument: p.date,
    structure: p.structure,
    pairesFiche,
    entetes: [],
    lignes: [],
    ...(montant !== null ? { mentionSommeEnLettres: montantEnLettres(montant, devise) } : {}),
    signable: true,
    orientation: p.orientation,
  };
}
