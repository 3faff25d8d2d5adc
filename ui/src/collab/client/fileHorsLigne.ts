// The offline queue: changes that could not reach the main device, kept in the persistent
// preference store so that a reload or a sign-out loses none of them.
import type { Enregistrement, MagasinTexte } from "../../data";

export const CLE_FILE = "keldra-wifi-offline-queue";

export type MutationEnFile =
  | { op_uuid: string; type: "upsert"; table: string; record: Enregistrement; base_version?: number; cree_le: string }
  | { op_uuid: string; type: "delete"; table: string; id: string; cree_le: string };

export type Tables = Readonly<Record<string, readonly Enregistrement[]>>;

function estMutation(valeur: unknown): valeur is MutationEnFile {
  if (typeof valeur !== "object" || valeur === null) return false;
  const m = valeur as Record<string, unknown>;
  if (typeof m.op_uuid !== "string" || typeof m.table !== "string") return false;
  if (m.type === "delete") return typeof m.id === "string";
  return m.type === "upsert" && typeof m.record === "object" && m.record !== null && typeof (m.record as Record<string, unknown>).id === "string";
}

/** Unreadable or not a list: empty. An element that is not a change is dropped rather than sent. */
export function lireFile(preferences: MagasinTexte): MutationEnFile[] {
  try {
    const lu: unknown = JSON.parse(preferences.lire(CLE_FILE, "[]"));
    return Array.isArray(lu) ? lu.filter(estMutation) : [];
  } catch {
    return [];
  }
}

export function ecrireFile(preferences: MagasinTexte, file: readonly MutationEnFile[]): void {
  preferences.ecrire(CLE_FILE, JSON.stringify(file));
}

/** A change made again under the same operation replaces the one waiting. */
export function ajouterEnFile(file: readonly MutationEnFile[], mutation: MutationEnFile): MutationEnFile[] {
  return [...file.filter((m) => m.op_uuid !== mutation.op_uuid), mutation];
}

/** One change applied to the shown tables: an upsert replaces by `id` or comes first; a delete removes. */
export function appliquerMutation(tables: Tables, mutation: MutationEnFile): Tables {
  const actuelles = tables[mutation.table] ?? [];
  if (mutation.type === "delete") return { ...tables, [mutation.table]: actuelles.filter((e) => e.id !== mutation.id) };
  const index = actuelles.findIndex((e) => e.id === mutation.record.id);
  const suivantes = index < 0 ? [mutation.record, ...actuelles] : actuelles.map((e, i) => (i === index ? mutation.record : e));
  return { ...tables, [mutation.table]: suivantes };
}

/** The server's tables with the changes still waiting on top, in queue order. */
export function appliquerFile(tables: Tables, file: readonly MutationEnFile[]): Tables {
  return file.reduce(appliquerMutation, tables);
}

/**
 * What stays after a flush: the change that failed for lack of network and every later one
 * (never sent); null when none failed that way, and everything was answered.
 */
export function resteApresEnvoi(file: readonly MutationEnFile[], indexHorsLigne: number | null): MutationEnFile[] {
  return indexHorsLigne === null ? [] : file.slice(indexHorsLigne);
}

/** A Wi-Fi conflict settled: the waiting versions of that record are no longer wanted. */
export function retirerUpsertsDe(file: readonly MutationEnFile[], table: string, id: string): MutationEnFile[] {
  return file.filter((m) => !(m.type === "upsert" && m.table === table && m.record.id === id));
}
