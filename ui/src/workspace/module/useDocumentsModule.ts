// The module screen's documents: the remembered orientations, the document open in the viewer
// and the print, save, open and share actions with their result lines.
import { useMemo, useState } from "preact/hooks";
import type { DefinitionModule, Enregistrement, ProfilStructure } from "../../data";
import {
  choisirOrientation,
  compteRendu,
  composerDocument,
  enregistrerPdf,
  imprimerDocument,
  lireOrientations,
  produirePdf,
  type ContenuDocument,
  type Orientation,
  type ProprietesVisualiseur,
  type ReglagesTableau,
} from "../../documents";
import { baseFichier, nomFichierHorodate, nomFichierPartage, replisModule, type DocumentOuvert } from "./documents";

export interface EntreesDocuments {
  module: DefinitionModule;
  structure: ProfilStructure;
  devise: string;
  reglages: ReglagesTableau;
  /** A result line when no viewer is open. */
  signaler: (texte: string, ok: boolean) => void;
  /** The share of a one-record document; gives its result line. */
  partagerFiche: (enregistrement: Enregistrement) => Promise<string>;
}

export interface DocumentsModule {
  orientationListe: Orientation;
  changerOrientationListe: (orientation: Orientation) => void;
  ouvrir: (document: DocumentOuvert) => void;
  imprimer: (document: DocumentOuvert) => void;
  /** The viewer's inputs while a document is open. */
  visualiseur: ProprietesVisualiseur | null;
  fermer: () => void;
}

export function useDocumentsModule(entrees: EntreesDocuments): DocumentsModule {
  const { module, structure, devise, reglages, signaler, partagerFiche } = entrees;
  // Read when the module opens; the screen is remounted for each module.
  const [orientations, setOrientations] = useState(() => lireOrientations());
  const [ouvert, setOuvert] = useState<DocumentOuvert | null>(null);
  const [statut, setStatut] = useState("");

  const composer = (document: DocumentOuvert): ContenuDocument =>
    composerDocument({
      module,
      structure,
      devise,
      cibles: document.cibles,
      titre: document.titre,
      orientation: orientations[document.type],
      type: document.type,
      reglages,
      ...(document.sections ? { sections: document.sections } : {}),
    });

  const contenu = useMemo(() => (ouvert ? composer(ouvert) : null), [ouvert, orientations, structure, devise, reglages]);

  function changerOrientation(document: DocumentOuvert, orientation: Orientation) {
    setOrientations(choisirOrientation(document.type, orientation));
  }

  async function imprimerContenu(c: ContenuDocument, rapporter: (texte: string, ok: boolean) => void) {
    const resultat = await compteRendu("impression", () => imprimerDocument(c), replisModule("impression", c.orientation ?? "portrait"));
    rapporter(resultat.message, resultat.ok);
  }

  async function enregistrerContenu(document: DocumentOuvert, c: ContenuDocument, ouvrirApres: boolean) {
    const orientation = c.orientation ?? "portrait";
    const nom = nomFichierHorodate(baseFichier(module, document.type), orientation, Date.now());
    setStatut((await compteRendu("pdf", () => enregistrerPdf(c, nom, ouvrirApres), replisModule("pdf", orientation))).message);
  }

  let visualiseur: ProprietesVisualiseur | null = null;
  if (ouvert && contenu) {
    const orientation = contenu.orientation ?? "portrait";
    const [seule] = ouvert.type === "fiche" && ouvert.cibles.length === 1 ? ouvert.cibles : [];
    visualiseur = {
      contenu,
      statut,
      onFermer: () => setOuvert(null),
      onChangerOrientation: (o) => changerOrientation(ouvert, o),
      onImprimer: () => imprimerContenu(contenu, (texte) => setStatut(texte)),
      onEnregistrerPdf: () => enregistrerContenu(ouvert, contenu, false),
      onOuvrirExterne: () => enregistrerContenu(ouvert, contenu, true),
      ...(seule
        ? { onPartager: async () => setStatut(await partagerFiche(seule)) }
        : {
            produirePdf: async () => {
              const produit = await produirePdf(contenu);
              if (!produit.ok) throw new Error(produit.message);
              return produit.base64;
            },
            nomFichierPartage: nomFichierPartage(baseFichier(module, ouvert.type), orientation),
          }),
    };
  }

  return {
    orientationListe: orientations.liste,
    changerOrientationListe: (orientation) => setOrientations(choisirOrientation("liste", orientation)),
    ouvrir: (document) => {
      setStatut("");
      setOuvert(document);
    },
    imprimer: (document) => void imprimerContenu(composer(document), signaler),
    visualiseur,
    fermer: () => setOuvert(null),
  };
}
