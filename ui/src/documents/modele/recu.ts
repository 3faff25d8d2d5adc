// The receipt of one payment: a cash-desk entry or what a member paid for a subscription. The
// texts are decided here once; the viewer, the print page and the PDF only lay them out.

import {
  aujourdhui,
  formatMontant,
  lireNombre,
  montantEnLettres,
  type DefinitionModule,
  type ProfilStructure,
  type ValeursEnregistrement,
} from "../../data";
import type { ContenuDocument } from "../types";
import { composePourEntrainement } from "./entrainement";
import type { FormatRecu } from "./formatRecu";

/** What a record says of the payment it holds. */
interface Paiement {
  reference: string;
  payeur: string;
  objet: string;
  periode?: string;
  date?: string;
  mode?: string;
  montant: number;
  /** What is still owed after this payment; negative when more was paid than owed. */
  reste?: number;
}

function texte(valeur: unknown): string {
  return valeur === undefined || valeur === null ? "" : String(valeur).trim();
}

function positif(valeur: unknown): number | null {
  const n = lireNombre(valeur);
  return n !== null && n > 0 ? n : null;
}

/** Money in, not cancelled: a cash exit or a cancelled line gives nobody a receipt. */
function paiementCaisse(e: ValeursEnregistrement): Paiement | null {
  const montant = positif(e["montant_mvt"]);
  if (montant === null || !texte(e["type_mouvement"]).toLowerCase().startsWith("entr") || texte(e["statut"]) === "Annulée") return null;
  return {
    reference: texte(e["numero_ticket"]),
    payeur: texte(e["client_ou_tiers"]),
    objet: texte(e["rubrique_caisse"]),
    date: texte(e["date_operation"]),
    mode: texte(e["mode_paiement"]),
    montant,
  };
}

function paiementAbonnement(e: ValeursEnregistrement): Paiement | null {
  const montant = positif(e["montant_verse"]);
  if (montant === null) return null;
  const debut = texte(e["date_debut"]);
  const fin = texte(e["date_echeance"]);
  const formule = texte(e["formule_gym"]);
  return {
    reference: texte(e["code_abonne"]),
    payeur: texte(e["nom_client"]),
    objet: formule ? `Abonnement ${formule}` : "Abonnement",
    ...(debut && fin ? { periode: `du ${debut} au ${fin}` } : {}),
    montant,
    reste: (lireNombre(e["montant_attendu"]) ?? 0) - montant,
  };
}

/** The modules whose records are payments, by table. */
const PAIEMENTS: Readonly<Record<string, (e: ValeursEnregistrement) => Paiement | null>> = {
  caisse_salle_fitness: paiementCaisse,
  abonnes_salle_fitness: paiementAbonnement,
};

export function estPaiement(module: DefinitionModule, enregistrement: ValeursEnregistrement): boolean {
  return (PAIEMENTS[module.table]?.(enregistrement) ?? null) !== null;
}

/** Where a payment's number is kept: one key per record, whatever becomes of the record. */
export function clePaiement(module: DefinitionModule, enregistrement: ValeursEnregistrement): string {
  return `${module.table}:${texte(enregistrement["id"])}`;
}

export const TITRE_RECU = "Reçu";
export const MENTION_EXEMPLE_RECU = "Exemple fictif — sans valeur comptable";

export interface LigneRecu {
  libelle: string;
  valeur: string;
}

export interface ContenuRecu {
  format: FormatRecu;
  /** "Reçu n° 2026-000123". */
  titre: string;
  /** Header, signature and practice mark, as every document has them. */
  document: ContenuDocument;
  lignes: LigneRecu[];
  montant: string;
  enLettres: string;
  /** Printed under the title for a sample record. */
  mention?: string;
}

export interface DemandeRecu {
  module: DefinitionModule;
  enregistrement: ValeursEnregistrement;
  structure: ProfilStructure;
  devise: string;
  /** "2026-000123", given by the store; a practice payment takes none. */
  numero: string;
  format: FormatRecu;
  /** JJ/MM/AAAA of issue; today when absent. */
  date?: string;
}

function ligneReste(reste: number, devise: string): LigneRecu {
  if (reste < 0) return { libelle: "Trop-perçu", valeur: formatMontant(-reste, devise) };
  return { libelle: "Reste à payer", valeur: reste === 0 ? `${formatMontant(0, devise)} (soldé)` : formatMontant(reste, devise) };
}

/** Null when the record is no payment. */
export function composerRecu(demande: DemandeRecu): ContenuRecu | null {
  const { module, enregistrement, structure, devise } = demande;
  const paiement = PAIEMENTS[module.table]?.(enregistrement) ?? null;
  if (!paiement) return null;
  const titre = `${TITRE_RECU} n° ${demande.numero}`;
  const montant = formatMontant(paiement.montant, devise);
  const facultatives: [string, string | undefined][] = [
    ["Période", paiement.periode],
    ["Date du paiement", paiement.date],
    ["Mode de paiement", paiement.mode],
    ["Réf. opération", paiement.reference],
  ];
  const lignes: LigneRecu[] = [
    { libelle: "Reçu de", valeur: paiement.payeur || "—" },
    { libelle: "Objet", valeur: paiement.objet || module.objetCentral },
    ...facultatives.filter((ligne): ligne is [string, string] => Boolean(ligne[1])).map(([libelle, valeur]) => ({ libelle, valeur })),
    { libelle: "Montant payé", valeur: montant },
    ...(paiement.reste !== undefined ? [ligneReste(paiement.reste, devise)] : []),
  ];
  const document: ContenuDocument = {
    titre,
    reference: demande.numero,
    dateDocument: demande.date ?? aujourdhui(),
    structure,
    entetes: [],
    lignes: [],
    signable: true,
    orientation: "portrait",
    ...(composePourEntrainement([enregistrement]) ? { entrainement: true } : {}),
  };
  return {
    format: demande.format,
    titre,
    document,
    lignes,
    montant,
    enLettres: montantEnLettres(paiement.montant, devise),
    ...(enregistrement["est_exemple"] === true ? { mention: MENTION_EXEMPLE_RECU } : {}),
  };
}
