// The viewer on a document the training and help screens rebuild per orientation, with their own
// file name and messages. The orientation belongs to the caller, which may keep it between openings.
import { useState } from "preact/hooks";
import { enregistrerPdf, imprimerDocument, Visualiseur, type ContenuDocument, type Orientation, type ResultatDocument } from "../../documents";
import { messageAction } from "./messages";

export interface MessagesContenu {
  impression: string;
  impressionImpossible: string;
  enregistre: string;
  ouvert: string;
  echec: string;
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
    setStatut(await messageAction(() => services.enregistrerPdf(contenu, nomFichier, ouvrirApres), { succes, echec: messages.echec }));
  }

  return (
    <Visualiseur
      contenu={contenu}
      statut={statut}
      onFermer={proprietes.onFermer}
      onChangerOrientation={proprietes.onChangerOrientation}
      onImprimer={async () =>
        setStatut(await messageAction(() => services.imprimer(contenu), { succes: messages.impression, echec: messages.impressionImpossible }))
      }
      onEnregistrerPdf={() => enregistrer(false)}
      onOuvrirExterne={() => enregistrer(true)}
    />
  );
}
