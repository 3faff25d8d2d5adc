// A loaded pdfmake with its font bundle registered: content in, Base64 PDF out.
import type { TDocumentDefinitions, TVirtualFileSystem } from "pdfmake/interfaces";
import type { ContenuDocument } from "../types";
import { definitionDocument } from "./definition";
import { choisirPolices } from "./polices";
import { sansWebp } from "./webp";

/** The part of pdfmake's browser build this module uses. */
export interface PdfMake {
  addVirtualFileSystem(vfs: TVirtualFileSystem): void;
  setFonts(polices: ReturnType<typeof choisirPolices>["polices"]): void;
  createPdf(definition: TDocumentDefinitions): { getBase64(): Promise<string> };
}

/** A page description of its own (a certificate), given the font family to write in. */
export type ConstructionPdf = (police: string) => TDocumentDefinitions;

export interface Generateur {
  famille: string;
  rendre(contenu: ContenuDocument): Promise<string>;
  rendreDefinition(construire: ConstructionPdf): Promise<string>;
}

export function creerGenerateur(pdfMake: PdfMake, vfs: TVirtualFileSystem): Generateur {
  const { famille, polices } = choisirPolices(Object.keys(vfs));
  pdfMake.addVirtualFileSystem(vfs);
  pdfMake.setFonts(polices);
  return {
    famille,
    rendre: async (contenu) => pdfMake.createPdf(definitionDocument(await sansWebp(contenu), famille)).getBase64(),
    rendreDefinition: (construire) => pdfMake.createPdf(construire(famille)).getBase64(),
  };
}

/** CommonJS builds reach an ES import either as the namespace or under `default`. */
export function exportParDefaut<T>(module: T | { default: T }): T {
  return (module as { default?: T }).default ?? (module as T);
}
