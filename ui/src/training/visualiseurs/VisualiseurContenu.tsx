// The viewer on a document the training and help screens rebuild per orientation, with their own
// file name and messages. The orientation belongs to the caller, which may keep it between openings.
import { useState } from "preact/hooks";
import {
  compteRendu,
  enregistrerPdf,
  imprimerDocument,
  Visualiseur,
  type ContenuDocument,
  type Orientation,
  type ResultatDocument,
} from "../../documents";

/** What a success says when the operation brings no message of its own. */
export interface MessagesContenu {
  impression: string;
  enregistre: string;
  ouvert: string;
}

export interface ServicesContenu {
  imprimer: (contenu: ContenuDocument) => ResultatDocument;
  enregistrerPdf: (contenu: ContenuDocument, nomFichier: string, ouvrirApres: boolean) => Promise<ResultatDocument>;
}

const SERVICES: ServicesContenu = { imprimer: (contenu) => imprimerDocument(contenu), enregistrerPdf };

export interface ProprietesVisualiseurContenu {
  construire: (orientation: Orientation) => ContenuDocument;
  orientation: Orientation;
  onChangerOrientation: (orientation: Orientation) => void;
  nomFichier: string;
  messages: MessagesContenu;
  onFermer: () => void;
  services?: ServicesContenu;
}

export function VisualiseurContenu(proprietes: ProprietesVisualiseurContenu) {
  const { construire, orientation, nomFichier, messages, services = SERVICES } = proprietes;
  const [statut, setStatut] = useState("");
  const contenu = { ...construire(orientation), orientation };

  async function enregistrer(ouvrirApres: boolean) {
    const succes = ouvrirApres ? messages.ouvert : messages.enregistre;
    setStatut((await compteRendu("pdf", () => services.enregistrerPdf(contenu, nomFichier, ouvrirApres), { succes })).message);
  }

  return (
    <Visualiseur
      contenu={contenu}
      statut={statut}
      onFermer={proprietes.onFermer}
      onChangerOrientation={proprietes.onChangerOrientation}
      onImprimer={async () => setStatut((await compteRendu("impression", () => services.imprimer(contenu), { succes: messages.impression })).message)}
      onEnregistrerPdf={() => enregistrer(false)}
      onOuvrirExterne={() => enregistrer(true)}
    />
  );
}
