// The documents domain's surface: content model, print page, PDF and viewer.

// pdf
export { definitionDocument } from "./pdf/definition";
export { enregistrerPdf, nomFichierPdf, produirePdf, type ResultatEnregistrementPdf, type ResultatProductionPdf } from "./pdf/export";
