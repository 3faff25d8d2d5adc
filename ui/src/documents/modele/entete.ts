// The header texts of a document, decided once here and drawn as they are by the viewer, the print
// page and the PDF. Each rendering passes its own image check, so that an image it cannot draw is
// left out rather than broken.

import type { ContenuDocument } from "../types";

/** The address a rendering may draw, else nothing. */
export type ControleImage = (adresse: string) => string | undefined;

export interface EnteteDocument {
  organisme: string;
  niveaux: string[];
  /** Absent when the logo is not shown or the rendering cannot draw it. */
  logo?: string;
  /** The organisation's mentions, one per line, blank lines skipped. */
  mentions: string[];
  /** "Réf. : …", absent without a reference. */
  reference?: string;
  /** "Date : …", always there. */
  date: string;
}

export function imageMontree(affichee: boolean, adresse: string, controle: ControleImage): string | undefined {
  return affichee ? controle(adresse) : undefined;
}

/** `date` is the document's own unless the rendering shows another one in its place. */
export function enteteDocument(contenu: ContenuDocument, controle: ControleImage, date = contenu.dateDocument): EnteteDocument {
  const { structure } = contenu;
  const logo = imageMontree(structure.afficherLogo, structure.logoDataUrl, controle);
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
