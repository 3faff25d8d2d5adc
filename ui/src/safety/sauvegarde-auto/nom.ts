// The automatic backups' file names carry their instant, so the folder can be sorted and thinned
// without opening a file.

import { IDENTITE } from "../../identite";

/** Where the host writes them, as the user finds it. */
export const DOSSIER_SAUVEGARDES_AFFICHE = "Documents/KELDRA Gymora/Sauvegardes";

const PREFIXE = `${IDENTITE.codeProduit.toLowerCase()}-sauvegarde-auto-`;
const SUFFIXE = ".keldra.json";
const NOM = new RegExp(`^${PREFIXE}(\\d{1,15})\\.keldra\\.json$`);
/** Anywhere in a name, as a copy renamed by the user keeps it. */
const DANS_NOM = new RegExp(`${PREFIXE}(\\d{1,15})(?!\\d)`);

export const nomSauvegardeAuto = (instant: Date): string => `${PREFIXE}${instant.getTime()}${SUFFIXE}`;

/** The instant of a name exactly as the folder's backups are named; undefined for any other name. */
export function instantSauvegardeAuto(nom: string): Date | undefined {
  const chiffres = NOM.exec(nom)?.[1];
  return chiffres === undefined ? undefined : new Date(Number(chiffres));
}

/** The instant a chosen file's name announces, before any passphrase (not authenticated). */
export function instantDansNomAuto(nom: string): Date | undefined {
  const chiffres = DANS_NOM.exec(nom)?.[1];
  return chiffres === undefined ? undefined : new Date(Number(chiffres));
}
