// The header texts of a document, decided once here and drawn as they are by the viewer, the print
// page and the PDF.

import { imageSure } from "../images/imageDocument";
import type { ContenuDocument } from "../types";

export interface EnteteDocument {
  organisme: string;
  niveaux: string[];
  /** Absent when the logo is not shown or is no image of the documents. */
  logo?: string;
  /** The organisation's mentions, one per line, blank lines skipped. */
  mentions: string[];
  /** "Réf. : …", absent without a reference. */
  reference?: string;
  /** "Date : …", always there. */
  date: string;
}

/** A stored image when its flag shows it and it has the form of an image of the documents. */
export function imageMontree(affichee: boolean, adresse: string): string | undefined {
  return affichee ? imageSure(adresse) : undefined;
}

/** `date` is the document's own unless the rendering shows another one in its place. */
export function enteteDocument(contenu: ContenuDocument, date = contenu.dateDocument): EnteteDocument {
  const { structure } = contenu;
  const logo = imageMontree(structure.afficherLogo, structure.logoDataUrl);
  return {
    organisme: structure.nomOrganisme,
    niveaux: [...structure.niveaux],
    ...(logo ? { logo } : {}),
    mentions: structure.mentionsDroite.split(/\r?\n/).filter((ligne) => ligne.trim() !== ""),
    ...(contenu.reference ? { reference: `Réf. : ${contenu.reference}` } : {}),
    date: `Date : ${date}`,
  };
}

/** The right column as one list: mentions, reference, date. */
export function lignesDroite(entete: EnteteDocument): string[] {
  return [...entete.mentions, ...(entete.reference ? [entete.reference] : []), entete.date];
}
