// Reading a CSV text: its lines, its separator and the cells of one line. Lines are split before
// quotes are looked at, so a quoted line break cuts its record in two rows.

import { retirerProtection } from "./protection";

/** A non-blank line and its number in the file, counted from 1 as a spreadsheet numbers its rows. */
export interface LigneCsv {
  numero: number;
  texte: string;
}

/** The non-blank lines, after one leading byte-order mark. */
export function lignesCsv(texte: string): LigneCsv[] {
  const sansBom = texte.startsWith("\uFEFF") ? texte.slice(1) : texte;
  const lignes: LigneCsv[] = [];
  sansBom.split(/\r?\n/).forEach((ligne, rang) => {
    if (ligne.trim() !== "") lignes.push({ numero: rang + 1, texte: ligne });
  });
  return lignes;
}

// The line a spreadsheet writes first to name the separator it used ("sep=;"); the separator may
// be a tab, so only what follows it is taken for padding.
const DIRECTIVE_SEPARATEUR = /^sep=(.)\s*$/i;

/** The separator a "sep=" line names, or null when the line is an ordinary one. */
export function separateurDeclare(ligne: string): string | null {
  return DIRECTIVE_SEPARATEUR.exec(ligne)?.[1] ?? null;
}

/** ";" when the header line holds one, else ",". */
export function separateurCsv(entete: string): ";" | "," {
  return entete.includes(";") ? ";" : ",";
}

/** The cells of one line, each trimmed and without the protection a text cell left with. */
export function decouperLigne(ligne: string, separateur: string): string[] {
  const cellules: string[] = [];
  let courante = "";
  let entreGuillemets = false;
  for (let i = 0; i < ligne.length; i++) {
    const caractere = ligne[i] as string;
    if (entreGuillemets) {
      if (caractere !== '"') courante += caractere;
      else if (ligne[i + 1] === '"') {
        courante += '"';
        i++;
      } else entreGuillemets = false;
    } else if (caractere === '"') entreGuillemets = true;
    else if (caractere === separateur) {
      cellules.push(courante);
      courante = "";
    } else courante += caractere;
  }
  cellules.push(courante);
  return cellules.map((cellule) => retirerProtection(cellule.trim()));
}
