// The CSV file of a module's visible list: UTF-8 with a byte-order mark, ";" between cells, CR LF
// between lines, the fields' labels as headers and the stored values as cells.

import { aujourdhui, type DefinitionModule, type ValeursEnregistrement } from "../../data";
import { protegerTexte } from "./protection";

export const TYPE_CSV = "text/csv;charset=utf-8";
const BOM = "\uFEFF";
const SEPARATEUR = ";";
const FIN_LIGNE = "\r\n";
const A_ENTOURER = /[;"\r\n]/;

/** A number is written in its plain decimal form; any other value is text. */
function texteValeur(valeur: unknown): string {
  if (valeur === undefined || valeur === null) return "";
  if (typeof valeur === "number") return String(valeur);
  return protegerTexte(String(valeur));
}

function cellule(texte: string): string {
  return A_ENTOURER.test(texte) ? `"${texte.replaceAll('"', '""')}"` : texte;
}

function ligne(textes: readonly string[]): string {
  return textes.map(cellule).join(SEPARATEUR);
}

/** A table of headers and values, in the same file format as a module's list. */
export function texteCsvTableau(entetes: readonly string[], valeurs: readonly (readonly unknown[])[]): string {
  return BOM + [ligne(entetes.map(protegerTexte)), ...valeurs.map((rangee) => ligne(rangee.map(texteValeur)))].join(FIN_LIGNE);
}

/** Every field in definition order, one line per record in the order given. */
export function texteCsv(module: DefinitionModule, enregistrements: readonly ValeursEnregistrement[]): string {
  return texteCsvTableau(
    module.champs.map((champ) => champ.libelle),
    enregistrements.map((enregistrement) => module.champs.map((champ) => enregistrement[champ.cle])),
  );
}

/** "module1-01-12-2026.csv" on 1 December 2026. */
export function nomFichierCsv(module: DefinitionModule, maintenant: Date): string {
  return `${module.id}-${aujourdhui(maintenant).replaceAll("/", "-")}.csv`;
}
