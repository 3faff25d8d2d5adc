// Digests of journal texts for one verification, shared between a worker and the page: where the
// engine decodes what it reads on the page's thread, the worker's batches run beside that work;
// where it reads in another process, the page's thread would wait anyway. All in the page where
// workers are missing or the worker fails.
import { condenserTextes } from "./chaine";

export interface DemandeEmpreintes {
  id: number;
  textes: readonly string[];
}

export interface ReponseEmpreintes {
  id: number;
  octets: Uint8Array;
}

export interface Condenseur {
  /** The 32-byte digests of `textes`, one after the other. */
  condenser(textes: readonly string[]): Promise<Uint8Array>;
  fermer(): void;
}

interface Attente {
  textes: readonly string[];
  resoudre: (octets: Uint8Array) => void;
}

function demarrer(): Worker | undefined {
  if (typeof Worker === "undefined") return undefined;
  try {
    return new Worker(new URL("./empreintes.worker.ts", import.meta.url), { type: "module" });
  } catch {
    return undefined;
  }
}

export function ouvrirCondenseur(): Condenseur {
  let travailleur = demarrer();
  const attentes = new Map<number, Attente>();
  let prochainId = 0;
  const abandonner = () => {
    travailleur?.terminate();
    travailleur = undefined;
    for (const { textes, resoudre } of attentes.values()) resoudre(condenserTextes(textes));
    attentes.clear();
  };
  if (travailleur) {
    travailleur.onmessage = (evenement: MessageEvent<ReponseEmpreintes>) => {
      const attente = attentes.get(evenement.data.id);
      attentes.delete(evenement.data.id);
      attente?.resoudre(evenement.data.octets);
    };
    travailleur.onerror = (evenement) => {
      evenement.preventDefault();
      abandonner();
    };
  }
  return {
    condenser: (textes) => {
      // Every other batch is hashed here: where the engine reads the database in another
      // process, the page's thread waits on it anyway, and the two threads share the work.
      const id = prochainId++;
      if (!travailleur || id % 2 === 1) return Promise.resolve(condenserTextes(textes));
      const cible = travailleur;
      return new Promise((resoudre) => {
        attentes.set(id, { textes, resoudre });
        cible.postMessage({ id, textes } satisfies DemandeEmpreintes);
      });
    },
    fermer: () => {
      travailleur?.terminate();
      travailleur = undefined;
    },
  };
}
