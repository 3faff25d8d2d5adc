// The one font family of every PDF, chosen from the files the font bundle holds.
import type { TFontDictionary } from "pdfmake/interfaces";

interface Famille {
  nom: string;
  normal: string;
  bold: string;
  italics: string;
  bolditalics: string;
}

const INTER: Famille = {
  nom: "Inter",
  normal: "Inter-Regular.ttf",
  bold: "Inter-Bold.ttf",
  italics: "Inter-Italic.ttf",
  bolditalics: "Inter-BoldItalic.ttf",
};

const ROBOTO: Famille = {
  nom: "Roboto",
  normal: "Roboto-Regular.ttf",
  bold: "Roboto-Medium.ttf",
  italics: "Roboto-Italic.ttf",
  bolditalics: "Roboto-MediumItalic.ttf",
};

/** Inter when the bundle holds it, else Roboto; a missing style falls back to the regular file. */
export function choisirPolices(fichiers: readonly string[]): { famille: string; polices: TFontDictionary } {
  const presents = new Set(fichiers);
  const famille = presents.has(INTER.normal) ? INTER : ROBOTO;
  const ou = (fichier: string) => (presents.has(fichier) ? fichier : famille.normal);
  return {
    famille: famille.nom,
    polices: {
      [famille.nom]: {
        normal: famille.normal,
        bold: ou(famille.bold),
        italics: ou(famille.italics),
        bolditalics: ou(famille.bolditalics),
      },
    },
  };
}
