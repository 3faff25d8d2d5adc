// The queue the client works with: the signed-in account's, read from and written to its place
// among the phone's queues, and the count of the others' that it leaves alone.
import { signal, type ReadonlySignal } from "@preact/signals";
import type { MagasinTexte } from "../../data";
import type { MutationEnFile } from "./fileHorsLigne";
import { ecrireFile, fileDe, filesEnSouffrance, lireFiles, migrerFileAncienne, type FileEnSouffrance, type Proprietaire } from "./filesParCompte";

export type Transformation = (actuelle: readonly MutationEnFile[]) => readonly MutationEnFile[];

export interface FileDuCompte {
  /** The queue of the account signed in, or of the last one until another signs in. */
  readonly file: ReadonlySignal<readonly MutationEnFile[]>;
  readonly autres: ReadonlySignal<readonly FileEnSouffrance[]>;
  proprietaire(): Proprietaire | null;
  prendre(proprietaire: Proprietaire): void;
  /** Rewrites the queue of `pour`: a flush that outlives its session still records what it sent in the right queue. */
  modifier(pour: Proprietaire, transformer: Transformation): void;
}

const meme = (a: Proprietaire | null, b: Proprietaire): boolean => a !== null && a.appareil === b.appareil && a.compte_id === b.compte_id;

export function creerFileDuCompte(preferences: MagasinTexte): FileDuCompte {
  migrerFileAncienne(preferences);
  const file = signal<readonly MutationEnFile[]>([]);
  const autres = signal<readonly FileEnSouffrance[]>([]);
  let courant: Proprietaire | null = null;

  function compterAutres(): void {
    autres.value = courant ? filesEnSouffrance(lireFiles(preferences), courant) : [];
  }

  return {
    file,
    autres,
    proprietaire: () => courant,

    prendre(proprietaire) {
      courant = proprietaire;
      const mutations = fileDe(lireFiles(preferences), proprietaire);
      // Written back under the full owner, so that a queue kept before the device was known joins it.
      ecrireFile(preferences, proprietaire, mutations);
      file.value = mutations;
      compterAutres();
    },

    modifier(pour, transformer) {
      if (meme(courant, pour)) {
        const nouvelle = transformer(file.value);
        file.value = nouvelle;
        ecrireFile(preferences, pour, nouvelle);
        return;
      }
      ecrireFile(preferences, pour, transformer(fileDe(lireFiles(preferences), pour)));
      compterAutres();
    },
  };
}
