// The viewer of the open document request, drawn by the shell above every screen.
import { useEffect } from "preact/hooks";
import { imprimerDocument } from "../impression/impressionDirecte";
import { enregistrerPdf } from "../pdf/export";
import { demandesDocument, type MagasinDemandes, type ServicesDocument } from "./demandes";
import { Visualiseur } from "./Visualiseur";

const SERVICES: ServicesDocument = {
  imprimer: (contenu) => imprimerDocument(contenu),
  enregistrerPdf,
};

export interface ProprietesVisualiseurDemande {
  magasin?: MagasinDemandes;
  services?: ServicesDocument;
}

export function VisualiseurDemande({ magasin = demandesDocument, services = SERVICES }: ProprietesVisualiseurDemande) {
  // A document must not outlive the workspace that opened it (a lock, another account).
  useEffect(() => () => void magasin.fermer(), [magasin]);
  const ouverte = magasin.ouverte.value;
  if (!ouverte) return null;
  return (
    <Visualiseur
      contenu={ouverte.contenu}
      statut={ouverte.statut}
      onFermer={() => void magasin.fermer()}
      onChangerOrientation={(orientation) => magasin.changerOrientation(orientation)}
      onImprimer={() => magasin.imprimer(services)}
      onEnregistrerPdf={() => magasin.enregistrer(services, false)}
      onOuvrirExterne={() => magasin.enregistrer(services, true)}
    />
  );
}
