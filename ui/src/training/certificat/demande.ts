// What a certificate or the diploma says: the request built from the stored result, and the
// texts shared by the viewer's sheet, the print page and the PDF.
import type { DefinitionModule } from "../../data";
import type { Orientation } from "../../documents";
import { IDENTITE } from "../../identite";
import { MARQUE_EDITEUR, DEVISE_EDITEUR } from "../editeur";
import { SEUIL_REUSSITE } from "../questions";
import { quatreDerniersChiffres, type SuiviModule } from "../resultats";

export interface DemandeCertificat {
  typeTitre: "certificat" | "diplome";
  /** Certificate only. */
  moduleNom?: string;
  /** Certificate only. */
  note?: number;
  dateReussite: string;
  dateDelivrance: string;
  reference: string;
  apprenant: string;
  orientation: Orientation;
}

/** The mark shown when a passed module's result lacks one. */
const NOTE_PAR_DEFAUT = 16;

export function demandeCertificat(module: DefinitionModule, suivi: SuiviModule | undefined, apprenant: string, aujourdhui: string): DemandeCertificat {
  return {
    typeTitre: "certificat",
    moduleNom: module.nom,
    note: suivi?.note ?? NOTE_PAR_DEFAUT,
    dateReussite: suivi?.date_reussite ?? aujourdhui,
    dateDelivrance: suivi?.date_delivrance ?? aujourdhui,
    reference: suivi?.reference ?? `CERT-${IDENTITE.codeProduit}-${module.id.toUpperCase()}`,
    apprenant,
    orientation: "portrait",
  };
}

/** A new reference at each opening: nothing of the diploma is stored. */
export function demandeDiplome(apprenant: string, aujourdhui: string, maintenantMs: number): DemandeCertificat {
  return {
    typeTitre: "diplome",
    dateReussite: aujourdhui,
    dateDelivrance: aujourdhui,
    reference: `DIPL-${IDENTITE.codeProduit}-${quatreDerniersChiffres(maintenantMs)}`,
    apprenant,
    orientation: "portrait",
  };
}

export function titreCertificat(demande: DemandeCertificat): string {
  return demande.typeTitre === "diplome" ? "DIPLÔME OFFICIEL KELDRA DE FIN DE FORMATION" : "CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE";
}

/** The body text of the viewer's sheet. */
export function texteFeuille(demande: DemandeCertificat): string {
  const debut = `${MARQUE_EDITEUR} certifie que ${demande.apprenant}`;
  if (demande.typeTitre === "diplome") {
    return `${debut} a réussi l'intégralité des 5 modules de formation officielle à l'utilisation de ${IDENTITE.nom}.`;
  }
  return `${debut} a réussi le module « ${demande.moduleNom ?? ""} » de ${IDENTITE.nom} avec la note vérifiée de ${demande.note ?? ""}/20.`;
}

/** The body text of the PDF; the print page drops the pass mark's parenthesis. */
export function textePdf(demande: DemandeCertificat, avecSeuil = true): string {
  const debut = `${MARQUE_EDITEUR} certifie que ${demande.apprenant}`;
  if (demande.typeTitre === "diplome") {
    return `${debut} a complété et réussi avec succès l'ensemble des 5 modules de la formation officielle à l'utilisation de l'application métier ${IDENTITE.nom} (v${IDENTITE.version}).`;
  }
  const fin = avecSeuil ? `/20 (seuil requis : ${SEUIL_REUSSITE}/20).` : "/20.";
  return `${debut} a réussi avec succès le module « ${demande.moduleNom ?? ""} » de la formation officielle à l'utilisation de ${IDENTITE.nom}, avec la note vérifiée de ${demande.note ?? ""}${fin}`;
}

export function nomFichierCertificat(demande: DemandeCertificat): string {
  return `${demande.typeTitre === "diplome" ? "Diplome" : "Certificat"}-KELDRA-${demande.reference}.pdf`;
}

export const PIED_CERTIFICAT = `${MARQUE_EDITEUR} — ${DEVISE_EDITEUR}`;

export const MESSAGES_CERTIFICAT = {
  impression: "Impression du titre officiel prête.",
  enregistre: "Titre PDF enregistré.",
  ouvert: "Titre PDF ouvert.",
} as const;
