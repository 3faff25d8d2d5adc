// The conflicts waiting for a choice, in arrival order; the dialog shows the first. Kept in
// memory only: "Reporter", the back action or the end of the run empties it.
import { signal, type ReadonlySignal } from "@preact/signals";
import type { Conflit } from "./conflit";

export interface FileConflits {
  readonly conflits: ReadonlySignal<readonly Conflit[]>;
  ajouter(nouveaux: readonly Conflit[]): void;
  /** Removes a conflict once settled; one no longer queued (emptied meanwhile) changes nothing. */
  retirer(conflit: Conflit): void;
  /** Puts a newer reading of a conflict in its place; one no longer queued changes nothing. */
  remplacer(ancien: Conflit, nouveau: Conflit): void;
  vider(): void;
}

export function creerFileConflits(): FileConflits {
  const conflits = signal<readonly Conflit[]>([]);
  return {
    conflits,
    ajouter(nouveaux) {
      if (nouveaux.length > 0) conflits.value = [...conflits.value, ...nouveaux];
    },
    retirer(conflit) {
      conflits.value = conflits.value.filter((c) => c !== conflit);
    },
    remplacer(ancien, nouveau) {
      conflits.value = conflits.value.map((c) => (c === ancien ? nouveau : c));
    },
    vider() {
      conflits.value = [];
    },
  };
}

/** The running interface's one queue, fed by packet imports and, later, Wi-Fi answers. */
export const fileConflits = creerFileConflits();
