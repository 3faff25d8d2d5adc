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

/** Every field in definition order, one line per record in the order given. */
export function texteCsv(module: DefinitionModule, enregistrements: readonly ValeursEnregistrement[]): string {
  const lignes = [ligne(module.champs.map((champ) => protegerTexte(champ.libelle)))];
  for (const enregistrement of enregistrements) {
    lignes.push(ligne(module.champs.map((champ) => texteValeur(enregistrement[champ.cle]))));
  }
  return BOM + lignes.join(FIN_LIGNE);
}

/** "module1-01-12-2026.csv" on 1 December 2026. */
export function nomFichierCsv(module: DefinitionModule, maintenant: Date): string {
  return `${module.id}-${aujourdhui(maintenant).replaceAll("/", "-")}.csv`;
}
