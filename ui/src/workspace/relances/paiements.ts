// What a renewal and a later payment change: the subscription's new values and the cash-desk
// entry that records the money, written together so the till and the member's card always agree.

import { appliquerCalculs, formatMontant, genererValeur, lireNombre, type ValeursEnregistrement } from "../../data";
import { MODULE_ABONNEMENTS } from "../../data/catalogue/modules/abonnements";
import { MODULE_CAISSE } from "../../data/catalogue/modules/caisse";
import { resteAPayer } from "./echeances";
import type { Periode } from "./formules";

export const TABLE_ABONNEMENTS = MODULE_ABONNEMENTS.table;
export const MODES_PAIEMENT: readonly string[] = MODULE_CAISSE.champs.find((c) => c.cle === "mode_paiement")?.options ?? [];

export type Calcul<T> = { ok: true; valeur: T } | { ok: false; message: string };

export interface Ecritures {
  abonnement: Record<string, unknown>;
  /** Null when no money changes hands. */
  caisse: Record<string, unknown> | null;
}

interface Encaissement {
  montant: number;
  mode: string;
  /** Today, "JJ/MM/AAAA". */
  date: string;
  details: string;
  maintenant?: Date;
}

function entreeCaisse(abonnement: ValeursEnregistrement, e: Encaissement): Record<string, unknown> | null {
  if (e.montant <= 0) return null;
  return {
    numero_ticket: genererValeur({ type: "code", prefixe: "CAI-" }, e.maintenant),
    date_operation: e.date,
    type_mouvement: "Entrée (Recette salle)",
    rubrique_caisse: "Abonnement mensuel",
    client_ou_tiers: String(abonnement["nom_client"] ?? ""),
    montant_mvt: e.montant,
    mode_paiement: e.mode,
    statut: "Encaissée",
    observations: e.details,
  };
}

function montantValide(saisi: unknown, libelle: string): Calcul<number> {
  const montant = lireNombre(saisi);
  if (montant === null || montant < 0) return { ok: false, message: `${libelle} : saisissez un montant (0 ou plus).` };
  return { ok: true, valeur: Math.round(montant) };
}

export interface DemandeRenouvellement extends Periode {
  tarif: unknown;
  paye: unknown;
  mode: string;
  date: string;
  maintenant?: Date;
}

/**
 * The renewed subscription keeps its card number and its id. What the member still owed on the
 * period that ends is carried into the new one, so renewing never wipes a debt.
 */
export function renouveler(fiche: ValeursEnregistrement, d: DemandeRenouvellement): Calcul<Ecritures> {
  const tarif = montantValide(d.tarif, "Tarif formule");
  if (!tarif.ok) return tarif;
  const paye = montantValide(d.paye, "Montant payé");
  if (!paye.ok) return paye;
  const du = tarif.valeur + resteAPayer(fiche);
  if (paye.valeur > du) return { ok: false, message: `Le montant payé dépasse ce qui est dû (${formatMontant(du)}).` };
  if (!MODES_PAIEMENT.includes(d.mode)) return { ok: false, message: "Choisissez le mode de paiement." };
  const abonnement = appliquerCalculs(MODULE_ABONNEMENTS, {
    ...fiche,
    date_debut: d.debut,
    date_echeance: d.fin,
    montant_attendu: du,
    montant_verse: paye.valeur,
    statut: paye.valeur >= du ? "Actif à jour" : "Acompte versé",
  });
  const details = `Renouvellement ${String(fiche["formule_gym"] ?? "")} du ${d.debut} au ${d.fin} — carte ${String(fiche["code_abonne"] ?? "")}`;
  return { ok: true, valeur: { abonnement, caisse: entreeCaisse(fiche, { montant: paye.valeur, mode: d.mode, date: d.date, details, ...(d.maintenant ? { maintenant: d.maintenant } : {}) }) } };
}

export interface DemandeEncaissement {
  montant: unknown;
  mode: string;
  date: string;
  maintenant?: Date;
}

/** A payment toward the balance; once nothing is owed, a subscription on a deposit becomes up to date. */
export function encaisser(fiche: ValeursEnregistrement, d: DemandeEncaissement): Calcul<Ecritures & { caisse: Record<string, unknown> }> {
  const montant = montantValide(d.montant, "Montant encaissé");
  if (!montant.ok) return montant;
  const reste = resteAPayer(fiche);
  if (montant.valeur === 0) return { ok: false, message: "Montant encaissé : saisissez un montant supérieur à 0." };
  if (montant.valeur > reste) return { ok: false, message: `Le montant dépasse le solde dû (${formatMontant(reste)}).` };
  if (!MODES_PAIEMENT.includes(d.mode)) return { ok: false, message: "Choisissez le mode de paiement." };
  const solde = montant.valeur === reste;
  const abonnement = appliquerCalculs(MODULE_ABONNEMENTS, {
    ...fiche,
    montant_verse: (lireNombre(fiche["montant_verse"]) ?? 0) + montant.valeur,
    ...(solde && fiche["statut"] === "Acompte versé" ? { statut: "Actif à jour" } : {}),
  });
  const details = `Règlement du solde — carte ${String(fiche["code_abonne"] ?? "")}`;
  const caisse = entreeCaisse(fiche, { montant: montant.valeur, mode: d.mode, date: d.date, details, ...(d.maintenant ? { maintenant: d.maintenant } : {}) }) as Record<string, unknown>;
  return { ok: true, valeur: { abonnement, caisse } };
}
