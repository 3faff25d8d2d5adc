// A spreadsheet runs a cell that starts with "=", "+", "-" or "@" (or a tab or CR before them) as
// a formula. Text cells that could start one leave with a "'" in front, which spreadsheets show as
// text; reading takes exactly that one "'" off again. Texts that already start with quotes before
// such a character get one more, so that every text comes back exactly as it left.

const EXPOSE = /^'*[=+\-@\t\r]/;
const PROTEGE = /^'+[=+\-@\t\r]/;

export function protegerTexte(texte: string): string {
  return EXPOSE.test(texte) ? `'${texte}` : texte;
}

export function retirerProtection(cellule: string): string {
  return PROTEGE.test(cellule) ? cellule.slice(1) : cellule;
}
