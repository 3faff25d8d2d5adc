// The shared tables as the screens get them: the snapshot's, the waiting changes on top. The
// screens reload their lists when the tables change, so an unchanged snapshot with the same queue
// on top gives them the very tables they have.
import { estObjet, TABLES_FICHES, type Enregistrement } from "../../data";
import { appliquerFile, type MutationEnFile, type Tables } from "./fileHorsLigne";

export function tablesDuServeur(brutes: unknown): Tables {
  const source = estObjet(brutes) ? brutes : {};
  const tables: Record<string, Enregistrement[]> = {};
  for (const table of TABLES_FICHES) {
    const lues = source[table];
    tables[table] = Array.isArray(lues) ? (lues.filter((e) => estObjet(e) && typeof e.id === "string") as Enregistrement[]) : [];
  }
  return tables;
}

export interface Lecture {
  /**
   * `revision` as the server wrote it (text): a number, or no revision at all, is never taken
   * for one already read.
   */
  tables(brutes: unknown, revision: unknown, file: readonly MutationEnFile[], affichees: Tables): Tables;
  oublier(): void;
}

export function creerLecture(): Lecture {
  let dejaLu: { revision: string; file: readonly MutationEnFile[]; tables: Tables } | null = null;
  return {
    tables(brutes, revision, file, affichees) {
      const lue = typeof revision === "string" && revision !== "" ? revision : null;
      const inchange = lue !== null && dejaLu !== null && dejaLu.revision === lue && dejaLu.file === file && dejaLu.tables === affichees;
      const tables = inchange ? affichees : appliquerFile(tablesDuServeur(brutes), file);
      dejaLu = lue === null ? null : { revision: lue, file, tables };
      return tables;
    },
    oublier() {
      dejaLu = null;
    },
  };
}
