// A receipt in the document viewer: drawn at its paper's width, printed from its own print page
// (A5 or the 80 mm roll) and saved from its own PDF description.
import { useState } from "preact/hooks";
import { enregistrerPdfDefinition, produirePdfDefinition } from "../pdf/export";
import type { ConstructionPdf } from "../pdf/generateur";
import { definitionRecu } from "../pdf/recu";
import { imprimerPage } from "../impression/impressionDirecte";
import { pageRecu } from "../impression/pageRecu";
import type { ContenuRecu } from "../modele/recu";
import type { ResultatDocument } from "../types";
import { compteRendu } from "../visualiseur/compteRendu";
import { Visualiseur } from "../visualiseur/Visualiseur";
import { blocRecu } from "./BlocRecu";

export interface ServicesRecu {
  imprimer: (page: () => string) => ResultatDocument;
  enregistrer: (construire: ConstructionPdf, nomFichier: string, ouvrirApres: boolean) => Promise<ResultatDocument>;
}

const SERVICES: ServicesRecu = { imprimer: (page) => imprimerPage(page), enregistrer: enregistrerPdfDefinition };

export const MESSAGE_IMPRESSION_RECU = "Boîte d'impression ouverte.";

export const nomFichierRecu = (recu: ContenuRecu): string => `Recu-${recu.document.reference ?? ""}-${recu.format}.pdf`;

export interface ProprietesVisualiseurRecu {
  recu: ContenuRecu;
  onFermer: () => void;
  services?: ServicesRecu;
}

export function VisualiseurRecu({ recu, onFermer, services = SERVICES }: ProprietesVisualiseurRecu) {
  const [statut, setStatut] = useState("");
  const construire: ConstructionPdf = (police) => definitionRecu(recu, police);

  /** The print's own words speak of A4 sheets: a receipt says only what happened. */
  function imprimer(): ResultatDocument {
    const resultat = services.imprimer(() => pageRecu(recu));
    return resultat.ok ? { ok: true, message: "" } : resultat;
  }

  async function enregistrer(ouvrirApres: boolean) {
    const succes = ouvrirApres ? "Reçu ouvert." : "Reçu enregistré.";
    setStatut((await compteRendu("pdf", () => services.enregistrer(construire, nomFichierRecu(recu), ouvrirApres), { succes })).message);
  }

  return (
    <Visualiseur
      contenu={recu.document}
      certificat={blocRecu(recu)}
      statut={statut}
      onFermer={onFermer}
      onImprimer={async () => setStatut((await compteRendu("impression", imprimer, { succes: MESSAGE_IMPRESSION_RECU })).message)}
      onEnregistrerPdf={() => enregistrer(false)}
      onOuvrirExterne={() => enregistrer(true)}
      produirePdf={async () => {
        const produit = await produirePdfDefinition(construire);
        if (!produit.ok) throw new Error(produit.message);
        return produit.base64;
      }}
      nomFichierPartage={nomFichierRecu(recu)}
    />
  );
}
