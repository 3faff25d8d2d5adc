// View memory per module, for the life of the running interface (never stored).

import type { DefinitionModule } from "../../data";
import { TOUS } from "./listeVisible";
import type { Tri } from "./tri";

export interface MemoireVue {
  recherche: string;
  filtre: string;
  tri: Tri;
  defilement: number;
}

export function memoireInitiale(module: DefinitionModule): MemoireVue {
  return {
    recherche: "",
    filtre: TOUS,
    tri: { colonne: module.triDefaut.colonne, sens: module.triDefaut.sens },
    defilement: 0,
  };
}

export interface MemoiresVues {
  lire(module: DefinitionModule): MemoireVue;
  ecrire(moduleId: string, memoire: MemoireVue): void;
}

export function creerMemoiresVues(): MemoiresVues {
  const parModule = new Map<string, MemoireVue>();
  return {
    lire: (module) => ({ ...(parModule.get(module.id) ?? memoireInitiale(module)) }),
    ecrire: (moduleId, memoire) => {
      parModule.set(moduleId, { ...memoire, tri: { ...memoire.tri } });
    },
  };
}

/** The memory shared by every opening of a module screen in this page. */
export const MEMOIRES_VUES: MemoiresVues = creerMemoiresVues();
