// Where a packet comes from: a packet exported by another organisation's device (another gym)
// could replace this gym's records with its own, so its import is asked for first.
import type { PaquetRecu } from "./lecture";

const comparable = (nom: string) => nom.normalize("NFC").trim().replace(/\s+/g, " ").toLocaleLowerCase("fr");

/** The packet's organisation name when it names another organisation than this device's. */
export function organismeEtranger(paquet: PaquetRecu, nomLocal: string): string | undefined {
  const nom = paquet.organisme;
  if (nom === undefined || comparable(nom) === "" || comparable(nom) === comparable(nomLocal)) return undefined;
  return nom.trim();
}

export const questionOrganisme = (nom: string): string => `Ce paquet vient de « ${nom} ». Importer quand même ?`;

export const MESSAGE_IMPORT_ANNULE = "Import du paquet annulé : aucune fiche n'a été modifiée.";
