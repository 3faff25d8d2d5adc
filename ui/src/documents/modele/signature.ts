// The signature block's texts, decided once here and drawn as they are by the viewer, the print page
// and the PDF. An imported image that is no image of the documents counts as absent, so the block
// then leaves room for a handwritten signature instead.

import type { ContenuDocument } from "../types";
import { imageMontree } from "./entete";

export interface SignatureDocument {
  lieuEtDate: string;
  fonction: string;
  signature?: string;
  cachet?: string;
  /** True when an imported signature or stamp is drawn. */
  importee: boolean;
  /** "Signature importée" under the images, else "Signature et cachet" over the room left for one. */
  mention: string;
  /** Title and name; empty when neither is set. */
  signataire: string;
}

/** Undefined when the document is not signable. */
export function signatureDocument(contenu: ContenuDocument, date = contenu.dateDocument): SignatureDocument | undefined {
  if (!contenu.signable) return undefined;
  const { structure } = contenu;
  const signature = imageMontree(structure.apposerSignature, structure.signatureDataUrl);
  const cachet = imageMontree(structure.apposerCachet, structure.cachetDataUrl);
  const importee = signature !== undefined || cachet !== undefined;
  return {
    lieuEtDate: `Fait à ${structure.villeSignature.trim() || "________"}, le ${date}`,
    fonction: structure.signataireFonction.trim() || "Le Responsable",
    ...(signature ? { signature } : {}),
    ...(cachet ? { cachet } : {}),
    importee,
    mention: importee ? "Signature importée" : "Signature et cachet",
    signataire: [structure.signataireTitre, structure.signataireNom]
      .map((part) => part.trim())
      .filter(Boolean)
      .join(" "),
  };
}
