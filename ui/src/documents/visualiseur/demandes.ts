// Document requests of screens other than the module screen: the open request, its content in
// the orientation chosen in the viewer (not remembered) and the outcome of its last action.
import { signal, type ReadonlySignal } from "@preact/signals";
import type { ContenuDocument, DemandeDocument, Orientation, ResultatDocument } from "../types";
import { compteRendu, type GenreAction } from "./compteRendu";

export interface DemandeOuverte {
  demande: DemandeDocument;
  contenu: ContenuDocument;
  statut: string;
}

/** Print and PDF, handed in by the viewer so this store stays off the start-up path. */
export interface ServicesDocument {
  imprimer: (contenu: ContenuDocument) => ResultatDocument | Promise<ResultatDocument>;
  enregistrerPdf: (contenu: ContenuDocument, nomFichier: string, ouvrirApres: boolean) => Promise<ResultatDocument>;
}

export interface MagasinDemandes {
  readonly ouverte: ReadonlySignal<DemandeOuverte | null>;
  ouvrir(demande: DemandeDocument): void;
  /** True when a request was open. */
  fermer(): boolean;
  changerOrientation(orientation: Orientation): void;
  imprimer(services: ServicesDocument): Promise<void>;
  enregistrer(services: ServicesDocument, ouvrirApres: boolean): Promise<void>;
}

export function nomFichierDemande(demande: DemandeDocument, orientation: Orientation): string {
  return `${demande.nomBaseFichier}-${orientation}.pdf`;
}

function construire(demande: DemandeDocument, orientation: Orientation): ContenuDocument {
  return { ...demande.construireOptions(orientation), orientation };
}

export function creerMagasinDemandes(): MagasinDemandes {
  const ouverte = signal<DemandeOuverte | null>(null);

  /** The outcome belongs to the request that asked for it: a closed or replaced one gets nothing. */
  async function executer(genre: GenreAction, action: () => ResultatDocument | Promise<ResultatDocument>, succes: string): Promise<void> {
    const avant = ouverte.value;
    const { message: statut } = await compteRendu(genre, action, { succes });
    const courante = ouverte.value;
    if (courante && avant && courante.demande === avant.demande) ouverte.value = { ...courante, statut };
  }

  return {
    ouverte,
    ouvrir(demande) {
      ouverte.value = { demande, contenu: construire(demande, demande.orientation), statut: "" };
    },
    fermer() {
      if (!ouverte.value) return false;
      ouverte.value = null;
      return true;
    },
    changerOrientation(orientation) {
      const courante = ouverte.value;
      if (courante) ouverte.value = { ...courante, contenu: construire(courante.demande, orientation) };
    },
    imprimer(services) {
      const courante = ouverte.value;
      if (!courante) return Promise.resolve();
      return executer("impression", () => services.imprimer(courante.contenu), "Impression prête.");
    },
    enregistrer(services, ouvrirApres) {
      const courante = ouverte.value;
      if (!courante) return Promise.resolve();
      const nom = nomFichierDemande(courante.demande, courante.contenu.orientation ?? courante.demande.orientation);
      return executer("pdf", () => services.enregistrerPdf(courante.contenu, nom, ouvrirApres), ouvrirApres ? "PDF ouvert." : "PDF enregistré.");
    },
  };
}

/** The one request the shell shows above every screen. */
export const demandesDocument = creerMagasinDemandes();

export function ouvrirDemandeDocument(demande: DemandeDocument): void {
  demandesDocument.ouvrir(demande);
}
