// The closing on A4 and as a WhatsApp summary: the same figures the screen shows.

import { formatMontant, type ProfilStructure, type ValeursEnregistrement } from "../../data";
import type { ContenuDocument, DemandeDocument, SectionDocument } from "../../documents/types";
import { especesAttendues, type BilanJournee } from "./bilan";
import { ecartCaisse, momentLocal, texteEcart, type Cloture } from "./cloture";

export interface EtatCloture {
  bilan: BilanJournee;
  /** Absent while the day is open. */
  cloture: Cloture | null;
  /** What changed since the closing; empty when nothing did. */
  changements: readonly string[];
  /** Cash counted as typed on screen, used while the day is open. */
  comptees: number | null;
}

export const MENTION_MODIFIEE = "modifiée après clôture";

function ligneAnnulee(o: ValeursEnregistrement, devise: string): string {
  const ticket = typeof o["numero_ticket"] === "string" && o["numero_ticket"] ? o["numero_ticket"] : "—";
  const tiers = typeof o["client_ou_tiers"] === "string" && o["client_ou_tiers"] ? ` · ${o["client_ou_tiers"]}` : "";
  return `${ticket}${tiers} · ${formatMontant(o["montant_mvt"], devise)}`;
}

function comptees(etat: EtatCloture): number | null {
  return etat.cloture ? etat.cloture.especes_comptees : etat.comptees;
}

/** The difference as counted: the closing's own once the day is closed, whatever changed since. */
export function ecartAffiche(etat: EtatCloture): number | null {
  if (etat.cloture) return etat.cloture.ecart;
  return etat.comptees === null ? null : ecartCaisse(etat.bilan, etat.comptees);
}

export function titreCloture(jour: string): string {
  return `Clôture de caisse du ${jour}`;
}

export function contenuCloture(etat: EtatCloture, structure: ProfilStructure, devise: string): ContenuDocument {
  const { bilan, cloture, changements } = etat;
  const compte = comptees(etat);
  const paires = [
    { libelle: "Journée", valeur: bilan.jour, estMontant: false, pleineLargeur: false },
    { libelle: "Tickets", valeur: String(bilan.tickets), estMontant: false, pleineLargeur: false },
    { libelle: "Espèces attendues", valeur: formatMontant(especesAttendues(bilan), devise), estMontant: true, pleineLargeur: false },
    { libelle: "Espèces comptées", valeur: compte === null ? "—" : formatMontant(compte, devise), estMontant: true, pleineLargeur: false },
  ];
  const ecart = ecartAffiche(etat);
  if (ecart !== null) paires.push({ libelle: "Écart", valeur: texteEcart(ecart, devise).replace("Écart : ", ""), estMontant: true, pleineLargeur: false });
  if (cloture) paires.push({ libelle: "Clôturée", valeur: `le ${momentLocal(cloture.cloture_le)} par ${cloture.cloture_par}`, estMontant: false, pleineLargeur: true });
  const sections: SectionDocument[] = [];
  if (bilan.annulees.length > 0) {
    sections.push({ titre: "Opérations annulées (hors totaux)", paragraphes: [], points: bilan.annulees.map((o) => ligneAnnulee(o, devise)) });
  }
  if (changements.length > 0) {
    sections.push({ titre: `Journée ${MENTION_MODIFIEE}`, paragraphes: [], points: [...changements], encadre: "simple" });
  }
  return {
    titre: titreCloture(bilan.jour),
    ...(changements.length > 0 ? { sousTitre: MENTION_MODIFIEE } : {}),
    dateDocument: bilan.jour,
    structure,
    pairesFiche: paires,
    entetes: ["Mode", "Entrées", "Sorties", "Net"],
    lignes: bilan.modes.map((m) => [m.mode, formatMontant(m.entrees, devise), formatMontant(m.sorties, devise), formatMontant(m.net, devise)]),
    lignesTotaux: [[`Total (${bilan.tickets})`, formatMontant(bilan.entrees, devise), formatMontant(bilan.sorties, devise), formatMontant(bilan.net, devise)]],
    alignements: ["left", "right", "right", "right"],
    sections,
    signable: true,
  };
}

export function demandeCloture(etat: EtatCloture, structure: ProfilStructure, devise: string): DemandeDocument {
  return {
    nomBaseFichier: `cloture-caisse-${etat.bilan.jour.split("/").reverse().join("-")}`,
    orientation: "portrait",
    construireOptions: (orientation) => ({ ...contenuCloture(etat, structure, devise), orientation }),
  };
}

/** The summary sent over WhatsApp: one line per figure, readable on a phone. */
export function messageCloture(etat: EtatCloture, nomOrganisme: string, devise: string): string {
  const { bilan, changements } = etat;
  const compte = comptees(etat);
  const lignes = [
    `*${titreCloture(bilan.jour)}* — ${nomOrganisme}`,
    ...bilan.modes.map((m) => `${m.mode} : +${formatMontant(m.entrees, devise)} / −${formatMontant(m.sorties, devise)} = ${formatMontant(m.net, devise)}`),
    `Total net : ${formatMontant(bilan.net, devise)} (${bilan.tickets} tickets)`,
  ];
  if (bilan.annulees.length > 0) lignes.push(`Annulées hors totaux : ${bilan.annulees.length}`);
  const ecart = ecartAffiche(etat);
  if (compte !== null && ecart !== null) lignes.push(`Espèces comptées : ${formatMontant(compte, devise)} · ${texteEcart(ecart, devise)}`);
  if (changements.length > 0) lignes.push(`⚠ ${MENTION_MODIFIEE} :`, ...changements.map((c) => `- ${c}`));
  return lignes.join("\n");
}
