// The documents domain's surface: content model, print page, PDF, viewer, CSV and WhatsApp texts.

// csv
export { TYPE_CSV, nomFichierCsv, texteCsv } from "./csv/ecriture";
export { decoderCsv, type EncodageCsv } from "./csv/decodage";
export { MESSAGE_CSV_VIDE, lireImportCsv, type LectureCsv } from "./csv/importation";
export { noteEncodage, noteIllisibles } from "./csv/remarques";

// images
export { MESSAGE_IMAGE_REFUSEE, TAILLE_IMAGE_MAX_OCTETS, imageSure } from "./images/imageDocument";
export { lireImage, type ImageLue } from "./images/lecture";

// impression
export { echapperHtml } from "./impression/echappement";
export {
  BAC_A_SABLE_CADRE,
  MESSAGE_FENETRE_IMPRESSION,
  MESSAGE_BOITE_IMPRESSION,
  imprimerDocument,
  imprimerPage,
  type EnvironnementImpression,
} from "./impression/impressionDirecte";
export { pageImpression } from "./impression/pageImpression";
export { MARGES_DENSITE } from "./impression/stylesImpression";

// modele
export { alignementParDefaut } from "./modele/alignementDefaut";
export { composerDocument, type DemandeComposition } from "./modele/composition";
export { estDocumentArgent, montantDuDocument } from "./modele/fiche";
export { contenuJournal, demandeJournal, type SourceJournal } from "./modele/journal";
export { colonnesListe } from "./modele/liste";
export { FORMAT_RECU_DEFAUT, LIBELLE_FORMAT_RECU, choisirFormatRecu, lireFormatRecu, type FormatRecu } from "./modele/formatRecu";
export { estPaiement, type ContenuRecu } from "./modele/recu";
export {
  CLE_ORIENTATIONS,
  ORIENTATIONS_DEFAUT,
  choisirOrientation,
  lireOrientations,
  orientationDe,
  reinitialiserOrientations,
  type MemoireOrientations,
} from "./modele/orientations";
export {
  CLE_REGLAGES_TABLEAU,
  ID_LIGNE_ENTETE,
  assainirReglages,
  cleCellule,
  definirCellule,
  definirColonne,
  definirDensite,
  enregistrerReglages,
  nombrePersonnalisations,
  reglagesModule,
  reglagesParDefaut,
  reinitialiserReglages,
  resoudreDisposition,
  type DispositionResolue,
  type ReglagesTableau,
} from "./modele/reglagesTableau";
export { contenuSynthese, demandeSynthese, type SourceSynthese, type TablesSynthese } from "./modele/synthese";
export { titreVierge } from "./modele/vierge";

// pdf
export {
  enregistrerPdf,
  enregistrerPdfDefinition,
  nomFichierPdf,
  produirePdf,
  produirePdfDefinition,
  type ResultatEnregistrementPdf,
  type ResultatProductionPdf,
} from "./pdf/export";
export type { ConstructionPdf } from "./pdf/generateur";

// recu
export { preparerRecu } from "./recu/preparation";
export { VisualiseurRecu } from "./recu/VisualiseurRecu";

// types
export {
  FORMAT_ORIENTATION,
  type ContenuDocument,
  type Densite,
  type DispositionCellule,
  type Orientation,
  type ResultatDocument,
  type TypeDocument,
} from "./types";

// visualiseur
export type { BlocCertificat } from "./visualiseur/Feuille";
export { compteRendu, type GenreAction, type Replis } from "./visualiseur/compteRendu";
export {
  creerMagasinDemandes,
  demandesDocument,
  nomFichierDemande,
  ouvrirDemandeDocument,
  type DemandeOuverte,
  type MagasinDemandes,
  type ServicesDocument,
} from "./visualiseur/demandes";
export { Visualiseur, type ProprietesVisualiseur } from "./visualiseur/Visualiseur";
export { VisualiseurDemande, type ProprietesVisualiseurDemande } from "./visualiseur/VisualiseurDemande";

// whatsapp
export { recapitulatifWhatsApp } from "./whatsapp/recapitulatif";
export { numeroInternational } from "./whatsapp/numero";
