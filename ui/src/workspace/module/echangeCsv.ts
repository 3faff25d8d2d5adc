// The module tools "CSV" and "Importer CSV": the visible list saved as a file, a chosen file
// written as new records a lot at a time, each reported in one line for the status box.

import { enregistrerFichier, texteEnBase64, type ResultatEnregistrement } from "../../bridge";
import type { DefinitionModule, Enregistrement, ValeursEnregistrement } from "../../data";
import {
  TYPE_CSV,
  decoderCsv,
  lireImportCsv,
  noteEncodage,
  noteIllisibles,
  nomFichierCsv,
  texteCsv,
  type EncodageCsv,
  type LectureCsv,
} from "../../documents";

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
  lireOctets: () => Promise<ArrayBuffer>;
  /** Writes new records; gives how many were written, a refused row being skipped. */
  creer: (lignes: readonly ValeursEnregistrement[]) => Promise<number>;
  /** The progress line, from the first slice of rows read to the last lot written. */
  progression: (texte: string) => void;
  /** Gives the page back between two slices of rows. */
  ceder: () => Promise<void>;
  maintenant: Date;
}

/**
 * Gives the page back to the browser for one turn, so that input and painting go on. A message
 * rather than a timer: chained timers are held back 4 ms each, which a long file would pay per slice.
 */
export function cederLaMain(): Promise<void> {
  return new Promise((reprendre) => {
    const canal = new MessageChannel();
    canal.port1.onmessage = () => {
      canal.port1.close();
      reprendre();
    };
    canal.port2.postMessage(null);
  });
}

const phrases = (...textes: string[]) => textes.filter((texte) => texte !== "").join(" ");

/**
 * The bilan, and how many records were written (the list must then be read again). A lot of
 * which no row could be written means the storage itself fails: the import stops there, as an
 * error, rather than go on to end on a count that looks like a success.
 */
export async function importerCsv(entrees: EntreesImport): Promise<Bilan & { ecrites: number }> {
  if (!entrees.peutEcrire()) return { ok: false, message: REFUS_IMPORT, ecrites: 0 };
  entrees.progression("Lecture du fichier CSV…");
  let lecture: LectureCsv;
  let encodage: EncodageCsv;
  try {
    const decode = decoderCsv(await entrees.lireOctets());
    encodage = decode.encodage;
    lecture = await lireImportCsv(entrees.module, decode.texte, entrees.maintenant, {
      ceder: entrees.ceder,
      progression: (lues, total) => entrees.progression(`Lecture du fichier CSV : ${lues} / ${total} ligne(s)…`),
    });
  } catch {
    return { ok: false, message: CSV_ILLISIBLE, ecrites: 0 };
  }
  if (!lecture.ok) return { ...lecture, ecrites: 0 };
  const { lignes, numeros } = lecture;
  const remarques = [noteEncodage(encodage), noteIllisibles(lecture.illisibles)];
  let ecrites = 0;
  for (let debut = 0; debut < lignes.length; debut += LIGNES_PAR_LOT) {
    const lot = lignes.slice(debut, debut + LIGNES_PAR_LOT);
    const ecritesLot = await entrees.creer(lot);
    if (ecritesLot === 0) {
      const message = `Import CSV interrompu : aucune ligne n'a pu être enregistrée à partir de la ligne ${numeros[debut]} du fichier. ${ecrites} ligne(s) importée(s) sur ${lignes.length}.`;
      return { ok: false, message: phrases(message, ...remarques), ecrites };
    }
    ecrites += ecritesLot;
    entrees.progression(`Import CSV : ${ecrites} / ${lignes.length} ligne(s) enregistrée(s)…`);
  }
  const refusees = lignes.length - ecrites;
  const bilan = `${ecrites} ligne(s) importée(s) depuis le fichier CSV.`;
  const refus = refusees > 0 ? `${refusees} ligne(s) refusée(s).` : "";
  return { ok: refusees === 0, message: phrases(bilan, refus, ...remarques), ecrites };
}
