import { aLeStatut, compter, somme } from "../calculs";
import { estAnnule } from "../totaux";
import { COACHS } from "../personnes";
import type { DefinitionModule, ValeursEnregistrement } from "../types";

function estEntree(enregistrement: ValeursEnregistrement): boolean {
  return String(enregistrement["type_mouvement"] ?? "").toLowerCase().includes("entr");
}

function totalEntrees(enregistrements: readonly ValeursEnregistrement[]): number {
  return somme(enregistrements.filter((e) => !estAnnule(e) && estEntree(e)), "montant_mvt");
}

function totalSorties(enregistrements: readonly ValeursEnregistrement[]): number {
  return somme(enregistrements.filter((e) => !estAnnule(e) && !estEntree(e)), "montant_mvt");
}

export const MODULE_CAISSE: DefinitionModule = {
  id: "module5",
  nom: "Séances à l'unité, Boissons & Caisse",
  nomCourt: "Caisse Gym",
  icone: "banque",
  table: "caisse_salle_fitness",
  objetCentral: "Opération de caisse",
  champs: [
    { cle: "numero_ticket", libelle: "N° reçu / ticket", type: "texte", obligatoire: true, court: true, auto: { type: "code", prefixe: "CAI-" } },
    { cle: "date_operation", libelle: "Date opération", type: "date", obligatoire: true, court: true, auto: { type: "aujourdhui" } },
    {
      cle: "type_mouvement",
      libelle: "Sens",
      type: "select",
      obligatoire: true,
      court: true,
      options: ["Entrée (Recette salle)", "Sortie (Charge / Coach)"],
    },
    {
      cle: "rubrique_caisse",
      libelle: "Rubrique",
      type: "select",
      obligatoire: true,
      court: true,
      options: [
        "Abonnement mensuel",
        "Séance à la journée",
        "Vente eau fraîche & Jus",
        "Compléments & Gants",
        "Électricité, Loyer & Coachs",
      ],
    },
    // Most sales at the desk are to someone who walks in and pays once.
    { cle: "client_ou_tiers", libelle: "Client / Tiers", type: "texte", obligatoire: true, court: false, auto: { type: "texte", valeur: "Client de passage" } },
    { cle: "montant_mvt", libelle: "Montant opération", type: "montant", obligatoire: true, court: true },
    {
      cle: "mode_paiement",
      libelle: "Mode",
      type: "select",
      obligatoire: true,
      court: true,
      options: ["Espèces", "Mobile Money", "Virement"],
    },
    {
      cle: "statut",
      libelle: "Statut",
      type: "statut",
      obligatoire: true,
      court: true,
      options: ["Encaissée", "Réglée", "En attente", "Annulée"],
    },
    { cle: "observations", libelle: "Détail journalier", type: "textarea", obligatoire: false, court: false },
  ],
  colonnes: ["numero_ticket", "date_operation", "type_mouvement", "rubrique_caisse", "montant_mvt", "statut"],
  triDefaut: { colonne: "date_operation", sens: "desc" },
  resume: { etiquette: "client_ou_tiers", faits: ["montant_mvt", "type_mouvement", "date_operation"] },
  sensMontant: (valeurs) => (estEntree(valeurs) ? 1 : -1),
  indicateurs: [
    { libelle: "Total entrées", estMontant: true, formule: totalEntrees },
    { libelle: "Total sorties", estMontant: true, formule: totalSorties },
    { libelle: "Solde net", estMontant: true, formule: (e) => totalEntrees(e) - totalSorties(e) },
    { libelle: "Caisse Gym (Encaissée)", estMontant: false, formule: (e) => compter(e, aLeStatut("Encaissée")) },
  ],
  documents: [
    { id: "journal-caisse-gymora-a4", nom: "Rapport journalier de caisse de la salle de sport A4", format: "A4", signable: true },
  ],
  exemples: [
    {
      numero_ticket: "TIC-FIT-01",
      date_operation: "30/11/2026",
      type_mouvement: "Entrée (Recette salle)",
      rubrique_caisse: "Séance à la journée",
      client_ou_tiers: "9 passages hors abonnement (1 500 FCFA)",
      montant_mvt: 13500,
      mode_paiement: "Espèces",
      statut: "Encaissée",
      observations: "Tickets journaliers du soir enregistrés à l'accueil.",
    },
    {
      numero_ticket: "TIC-FIT-02",
      date_operation: "30/11/2026",
      type_mouvement: "Entrée (Recette salle)",
      rubrique_caisse: "Vente eau fraîche & Jus",
      client_ou_tiers: "Frigo accueil (22 bouteilles d'eau)",
      montant_mvt: 11000,
      mode_paiement: "Espèces",
      statut: "Encaissée",
      observations: "Stock d'eau minérale fraîche réapprovisionné.",
    },
    {
      numero_ticket: "TIC-FIT-03",
      date_operation: "01/12/2026",
      type_mouvement: "Sortie (Charge / Coach)",
      rubrique_caisse: "Électricité, Loyer & Coachs",
      client_ou_tiers: `Prestation hebdomadaire Coach ${COACHS.a.prenom}`,
      montant_mvt: 25000,
      mode_paiement: "Mobile Money",
      statut: "Réglée",
      observations: "Animation des 4 cours collectifs de la semaine.",
    },
  ],
};
