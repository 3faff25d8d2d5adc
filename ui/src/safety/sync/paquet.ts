// The sync packet as another device reads it: every module's records but the practice ones,
// and the deletion markers as stored.
import { TABLES_FICHES, type FicheRecue } from "../../data";
import { IDENTITE } from "../../identite";

export const VERSION_FORMAT_PAQUET = 1;
export const TYPE_MIME_PAQUET = "application/json";

export interface PaquetSync {
  version_format: number;
  appareil_emetteur: string;
  /** The organisation name of the emitting device, so that a packet from another gym is noticed. */
  organisme: string;
  genere_le: string;
  tables: Record<string, FicheRecue[]>;
  tombstones: unknown[];
}

export interface OrigineExport {
  appareil: string;
  organisme: string;
  maintenant: Date;
}

/** `lireTable` gives a table's records; `marqueurs` is the stored marker list. */
export function construirePaquet(
  lireTable: (table: string) => readonly FicheRecue[],
  marqueurs: readonly unknown[],
  { appareil, organisme, maintenant }: OrigineExport,
): PaquetSync {
  const tables: Record<string, FicheRecue[]> = {};
  for (const table of TABLES_FICHES) tables[table] = lireTable(table).filter((fiche) => fiche["est_formation"] !== true);
  return {
    version_format: VERSION_FORMAT_PAQUET,
    appareil_emetteur: appareil,
    organisme,
    genere_le: maintenant.toISOString(),
    tables,
    tombstones: [...marqueurs],
  };
}

export function serialiserPaquet(paquet: PaquetSync): string {
  return JSON.stringify(paquet, null, 2);
}

export function nomFichierPaquet(maintenant: Date): string {
  return `sync-${IDENTITE.codeProduit.toLowerCase()}-${maintenant.getTime()}.json`;
}
