// The module tools "CSV" and "Importer CSV": the visible list saved as a file, a chosen file
// written as new records a lot at a time, each reported in one line for the status box.

import { enregistrerFichier, texteEnBase64, type ResultatEnregistrement } from "../../bridge";
import type { DefinitionModule, Enregistrement, ValeursEnregistrement } from "../../data";
import { TYPE_CSV, lireImportCsv, nomFichierCsv, texteCsv } from "../../documents";

export const REFUS_IMPORT = "Rôle Lecteur : import CSV refusé.";
export const CSV_ILLISIBLE = "Impossible de lire ce fichier CSV. Vérifiez l'encodage UTF-8 et les colonnes.";
/** Rows per transaction: few enough for the progress line to move, many enough to spare commits. */
export const LIGNES_PAR_LOT = 250;

export interface Bilan {
  ok: boolean;
  message: string;
}

export async function exporterCsv(
  module: DefinitionModule,
  visibles: readonly Enregistrement[],
  maintenant: Date,
  enregistrer: (nom: string, type: string, base64: string) => Promise<ResultatEnregistrement> = enregistrerFichier,
): Promise<Bilan | null> {
  if (visibles.length === 0) return null;
  const resultat = await enregistrer(nomFichierCsv(module, maintenant), TYPE_CSV, texteEnBase64(texteCsv(module, visibles)));
  if (!resultat.ok) return { ok: false, message: resultat.message };
  return { ok: true, message: `${visibles.length} ligne(s) CSV exportée(s). ${resultat.message}` };
}

export interface EntreesImport {
  module: DefinitionModule;
  /** Read at the moment of importing, from the latest rights. */
  peutEcrire: () => boolean;
  lireTexte: () => Promise<string>;
  /** Writes new records; gives how many were written. */
  creer: (lignes: readonly ValeursEnregistrement[]) => Promise<number>;
  progression: (faites: number, total: number) => void;
  maintenant: Date;
}

/** The bilan, and whether any record was written (the list must then be read again). */
export async function importerCsv(entrees: EntreesImport): Promise<Bilan & { ecrites: number }> {
  if (!entrees.peutEcrire()) return { ok: false, message: REFUS_IMPORT, ecrites: 0 };
  let lecture;
  try {
    lecture = lireImportCsv(entrees.module, await entrees.lireTexte(), entrees.maintenant);
  } catch {
    return { ok: false, message: CSV_ILLISIBLE, ecrites: 0 };
  }
  if (!lecture.ok) return { ...lecture, ecrites: 0 };
  const { lignes } = lecture;
  let ecrites = 0;
  for (let debut = 0; debut < lignes.length; debut += LIGNES_PAR_LOT) {
    const lot = lignes.slice(debut, debut + LIGNES_PAR_LOT);
    ecrites += await entrees.creer(lot);
    entrees.progression(debut + lot.length, lignes.length);
  }
  return { ok: true, message: `${ecrites} ligne(s) importée(s) depuis le fichier CSV.`, ecrites };
}
