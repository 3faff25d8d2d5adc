// Everything a receipt needs before it is shown: the paper chosen in the settings and the
// payment's number from the store. Practice and sample payments take no number, so they never
// use up a real one.

import type { DefinitionModule, ProfilStructure, Resultat, ValeursEnregistrement } from "../../data";
import { lireFormatRecu } from "../modele/formatRecu";
import { clePaiement, composerRecu, type ContenuRecu } from "../modele/recu";

export const NUMERO_ENTRAINEMENT = "ENTRAÎNEMENT";
export const NUMERO_EXEMPLE = "EXEMPLE";
export const MESSAGE_PAS_UN_PAIEMENT = "Cet enregistrement n'est pas un paiement reçu : aucun reçu à délivrer.";

export interface DemandePreparation {
  module: DefinitionModule;
  enregistrement: ValeursEnregistrement;
  structure: ProfilStructure;
  devise: string;
  /** The store's numbering, keyed by payment. */
  numeroter: (paiement: string) => Promise<Resultat<string>>;
}

export async function preparerRecu(demande: DemandePreparation): Promise<Resultat<ContenuRecu>> {
  const { module, enregistrement } = demande;
  const base = { module, enregistrement, structure: demande.structure, devise: demande.devise, format: lireFormatRecu() };
  if (!composerRecu({ ...base, numero: "" })) return { ok: false, message: MESSAGE_PAS_UN_PAIEMENT };
  let numero = enregistrement["est_formation"] === true ? NUMERO_ENTRAINEMENT : NUMERO_EXEMPLE;
  if (enregistrement["est_formation"] !== true && enregistrement["est_exemple"] !== true) {
    const numerote = await demande.numeroter(clePaiement(module, enregistrement));
    if (!numerote.ok) return numerote;
    numero = numerote.valeur;
  }
  const recu = composerRecu({ ...base, numero });
  return recu ? { ok: true, valeur: recu } : { ok: false, message: MESSAGE_PAS_UN_PAIEMENT };
}
