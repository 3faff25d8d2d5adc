// Member cards in the document viewer: drawn at their real size, printed from their own page
// (the card's size or A4 sheets) and saved from their own PDF description.
import { useState } from "preact/hooks";
import { imprimerPage } from "../impression/impressionDirecte";
import { enregistrerPdfDefinition, produirePdfDefinition } from "../pdf/export";
import type { ConstructionPdf } from "../pdf/generateur";
import { sansWebp } from "../pdf/webp";
import type { ResultatDocument } from "../types";
import { compteRendu } from "../visualiseur/compteRendu";
import { Visualiseur } from "../visualiseur/Visualiseur";
import { blocCartes } from "./BlocCartes";
import { nomFichierCartes, type ContenuCartes } from "./modele";
import { pageCartes } from "./pageCartes";
import { definitionCartes } from "./pdf";

export interface ServicesCartes {
  imprimer: (page: () => string) => ResultatDocument;
  enregistrer: (construire: ConstructionPdf, nomFichier: string, ouvrirApres: boolean) => Promise<ResultatDocument>;
}

const SERVICES: ServicesCartes = { imprimer: (page) => imprimerPage(page), enregistrer: enregistrerPdfDefinition };

export const MESSAGE_IMPRESSION_CARTES = "Boîte d'impression ouverte.";

/** The generator embeds PNG and JPEG only: a WebP logo is redrawn first, or left out. */
async function pourPdf(contenu: ContenuCartes): Promise<ContenuCartes> {
  if (!contenu.logo?.startsWith("data:image/webp")) return contenu;
  const redessine = await sansWebp({ ...contenu.document, structure: { ...contenu.document.structure, logoDataUrl: contenu.logo } });
  const logo = redessine.structure.logoDataUrl;
  const { logo: _ancien, ...reste } = contenu;
  return logo ? { ...reste, logo } : reste;
}

export interface ProprietesVisualiseurCartes {
  cartes: ContenuCartes;
  onFermer: () => void;
  services?: ServicesCartes;
}

export function VisualiseurCartes({ cartes, onFermer, services = SERVICES }: ProprietesVisualiseurCartes) {
  const [statut, setStatut] = useState("");
  const nom = nomFichierCartes(cartes);

  async function construction(): Promise<ConstructionPdf> {
    const prets = await pourPdf(cartes);
    return (police) => definitionCartes(prets, police);
  }

  async function enregistrer(ouvrirApres: boolean) {
    const succes = ouvrirApres ? "Cartes ouvertes." : "Cartes enregistrées.";
    const construire = await construction();
    setStatut((await compteRendu("pdf", () => services.enregistrer(construire, nom, ouvrirApres), { succes })).message);
  }

  function imprimer(): ResultatDocument {
    const resultat = services.imprimer(() => pageCartes(cartes));
    return resultat.ok ? { ok: true, message: "" } : resultat;
  }

  return (
    <Visualiseur
      contenu={cartes.document}
      certificat={blocCartes(cartes)}
      statut={statut}
      onFermer={onFermer}
      onImprimer={async () => setStatut((await compteRendu("impression", imprimer, { succes: MESSAGE_IMPRESSION_CARTES })).message)}
      onEnregistrerPdf={() => enregistrer(false)}
      onOuvrirExterne={() => enregistrer(true)}
      produirePdf={async () => {
        const produit = await produirePdfDefinition(await construction());
        if (!produit.ok) throw new Error(produit.message);
        return produit.base64;
      }}
      nomFichierPartage={nom}
    />
  );
}
