// The offline queue: changes that could not reach the main device, in the order they were made.
// Pure: where each account's queue is kept is `filesParCompte`.
import { estObjet, type Enregistrement } from "../../data";

export type MutationEnFile =
  | { op_uuid: string; type: "upsert"; table: string; record: Enregistrement; base_version?: number; cree_le: string }
  | { op_uuid: string; type: "delete"; table: string; id: string; cree_le: string };

export type Tables = Readonly<Record<string, readonly Enregistrement[]>>;

export function estMutation(valeur: unknown): valeur is MutationEnFile {
  if (!estObjet(valeur) || typeof valeur.op_uuid !== "string" || typeof valeur.table !== "string") return false;
  if (valeur.type === "delete") return typeof valeur.id === "string";
  return valeur.type === "upsert" && estObjet(valeur.record) && typeof valeur.record.id === "string";
}

const memeFiche = (m: MutationEnFile, table: string, id: string): boolean => m.type === "upsert" && m.table === table && m.record.id === id;

/**
 * What `base_version` means: the `version_enregistrement` of the record as this phone last read
 * it from the main device, which answers a conflict once its own copy has moved past it. A change
 * made over one still waiting for the same record keeps that one's base: the version in between
 * never reached the main device, and taking it as base would let this change overwrite a
 * colleague's without a conflict. A record the main device never had has none.
 */
export function versionDeBase(file: readonly MutationEnFile[], mutation: MutationEnFile): number | undefined {
  if (mutation.type !== "upsert") return undefined;
  const premiere = file.find((m) => memeFiche(m, mutation.table, mutation.record.id));
  return premiere?.type === "upsert" ? premiere.base_version : mutation.base_version;
}

/** The change as it is sent and kept: its base settled against the changes waiting before it. */
export function surSaBase(file: readonly MutationEnFile[], mutation: MutationEnFile): MutationEnFile {
  if (mutation.type !== "upsert") return mutation;
  const base = versionDeBase(file, mutation);
  const { base_version: _proposee, ...sansBase } = mutation;
  return base === undefined ? sansBase : { ...sansBase, base_version: base };
}

/**
 * A change made again replaces the one waiting under the same operation or for the same record:
 * the queue holds each record's latest version once, on the base of the first.
 */
export function ajouterEnFile(file: readonly MutationEnFile[], mutation: MutationEnFile): MutationEnFile[] {
  const posee = surSaBase(file, mutation);
  const remplacee = (m: MutationEnFile) => m.op_uuid === posee.op_uuid || (posee.type === "upsert" && memeFiche(m, posee.table, posee.record.id));
  return [...file.filter((m) => !remplacee(m)), posee];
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

/** A record settled (a conflict chosen, or a newer version accepted): its waiting versions are no longer wanted. */
export function retirerUpsertsDe(file: readonly MutationEnFile[], table: string, id: string): MutationEnFile[] {
  return file.filter((m) => !memeFiche(m, table, id));
}
