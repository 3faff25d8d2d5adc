// A certificate or the diploma in the document viewer: the sheet drawn from the request, printed
// from its own print page and saved from its own PDF description.
import { useState } from "preact/hooks";
import { PROFIL_STRUCTURE_DEFAUT, type ProfilStructure } from "../../data";
import {
  compteRendu,
  enregistrerPdfDefinition,
  imprimerPage,
  Visualiseur,
  type ConstructionPdf,
  type ContenuDocument,
  type Orientation,
  type ResultatDocument,
} from "../../documents";
import { VISUELS_EDITEUR } from "../visuels";
import { blocFeuille } from "./BlocFeuille";
import { MESSAGES_CERTIFICAT, nomFichierCertificat, titreCertificat, type DemandeCertificat } from "./demande";
import { definitionCertificat } from "./definitionPdf";
import { pageCertificat } from "./pageImpression";

export interface ServicesCertificat {
  imprimer: (page: () => string) => ResultatDocument;
  enregistrer: (construire: ConstructionPdf, nomFichier: string, ouvrirApres: boolean) => Promise<ResultatDocument>;
}

const SERVICES: ServicesCertificat = { imprimer: (page) => imprimerPage(page), enregistrer: enregistrerPdfDefinition };

export interface ProprietesVisualiseurCertificat {
  demande: DemandeCertificat;
  structure?: ProfilStructure;
  onFermer: () => void;
  services?: ServicesCertificat;
}

export function VisualiseurCertificat({ demande: initiale, structure = PROFIL_STRUCTURE_DEFAUT, onFermer, services = SERVICES }: ProprietesVisualiseurCertificat) {
  const [orientation, setOrientation] = useState<Orientation>(initiale.orientation);
  const [statut, setStatut] = useState("");
  const demande = { ...initiale, orientation };
  const contenu: ContenuDocument = {
    titre: titreCertificat(demande),
    reference: demande.reference,
    dateDocument: demande.dateDelivrance,
    structure,
    entetes: [],
    lignes: [],
    signable: true,
    orientation,
  };

  async function enregistrer(ouvrirApres: boolean) {
    const succes = ouvrirApres ? MESSAGES_CERTIFICAT.ouvert : MESSAGES_CERTIFICAT.enregistre;
    const construire: ConstructionPdf = (police) => definitionCertificat(demande, VISUELS_EDITEUR, police);
    setStatut((await compteRendu("pdf", () => services.enregistrer(construire, nomFichierCertificat(demande), ouvrirApres), { succes })).message);
  }

  return (
    <Visualiseur
      contenu={contenu}
      certificat={blocFeuille(demande)}
      statut={statut}
      onFermer={onFermer}
      onChangerOrientation={setOrientation}
      onImprimer={async () =>
        setStatut(
          (await compteRendu("impression", () => services.imprimer(() => pageCertificat(demande, VISUELS_EDITEUR)), { succes: MESSAGES_CERTIFICAT.impression }))
            .message,
        )
      }
      onEnregistrerPdf={() => enregistrer(false)}
      onOuvrirExterne={() => enregistrer(true)}
    />
  );
}
