// A received packet read without trusting it: only module tables holding arrays, and only
// records with a text id, each copied member by member into a fresh plain object and never a
// practice record; an id repeated in one table is kept once, its newest copy.
import { TABLES_FICHES, unParId, type FicheRecue } from "../../data";

export interface PaquetRecu {
  /** The emitting device's organisation name, when the packet gives one. */
  organisme?: string;
  /** The markers carried, when `tombstones` is an array. */
  tombstones: readonly unknown[];
  /** Received records per module table, in catalogue order; absent tables are left out. */
  tables: ReadonlyMap<string, readonly FicheRecue[]>;
}

function estObjetSimple(valeur: unknown): valeur is Record<string, unknown> {
  return typeof valeur === "object" && valeur !== null && !Array.isArray(valeur);
}

/**
 * A copy through `Object.fromEntries`, which defines each member as its own: a "__proto__"
 * member stays a plain member instead of setting the copy's prototype. Practice records never
 * leave their device, so a record that says it is one is taken as an ordinary record: stored
 * as such it would be hidden from every list but practice mode.
 */
export function copierFiche(valeur: unknown): FicheRecue | undefined {
  if (!estObjetSimple(valeur)) return undefined;
  const id = valeur["id"];
  if (typeof id !== "string" || id === "") return undefined;
  return { ...(Object.fromEntries(Object.entries(valeur)) as FicheRecue), est_formation: false };
}

/** The packet, or undefined when the text is not a JSON object. */
export function lirePaquet(texte: string): PaquetRecu | undefined {
  let brut: unknown;
  try {
    brut = JSON.parse(texte);
  } catch {
    return undefined;
  }
  if (!estObjetSimple(brut)) return undefined;
  const tombstones = Array.isArray(brut["tombstones"]) ? (brut["tombstones"] as unknown[]) : [];
  const recues = estObjetSimple(brut["tables"]) ? brut["tables"] : {};
  const tables = new Map<string, FicheRecue[]>();
  for (const table of TABLES_FICHES) {
    const liste = Object.hasOwn(recues, table) ? recues[table] : undefined;
    if (!Array.isArray(liste)) continue;
    tables.set(table, unParId(liste.flatMap((valeur) => copierFiche(valeur) ?? [])));
  }
  const organisme = typeof brut["organisme"] === "string" ? brut["organisme"] : undefined;
  return organisme === undefined ? { tombstones, tables } : { organisme, tombstones, tables };
}
