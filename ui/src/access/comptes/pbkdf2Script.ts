// PBKDF2-HMAC-SHA-256 in script, for the pages where browsers withhold WebCrypto: a collaborator's
// phone on the main device's plain http:// address. Each derivation runs in a worker of its own, in
// parallel with the others and without holding the page; where workers cannot start, it runs on the
// page in slices, slower but equal.
import { pbkdf2Sha256 } from "./pbkdf2Sha256";

export interface DemandePbkdf2 {
  secret: Uint8Array;
  sel: Uint8Array;
  iterations: number;
  /** Bytes of derived key. */
  longueur: number;
}

/** Longest stretch, in ms, the derivation on the page holds it before letting it paint and take input. */
const TRANCHE_MS = 16;

async function surLaPage({ secret, sel, iterations, longueur }: DemandePbkdf2): Promise<Uint8Array> {
  const etapes = pbkdf2Sha256(secret, sel, iterations, longueur);
  let debut = performance.now();
  for (;;) {
    const etape = etapes.next();
    if (etape.done) return etape.value;
    if (performance.now() - debut >= TRANCHE_MS) {
      await new Promise((suite) => setTimeout(suite, 0));
      debut = performance.now();
    }
  }
}

/** Rejects when the worker cannot start or fails, so that the page takes the work back. */
function dansUnTravailleur(demande: DemandePbkdf2): Promise<Uint8Array> {
  return new Promise((resoudre, rejeter) => {
    const travailleur = new Worker(new URL("./pbkdf2.worker.ts", import.meta.url), { type: "module" });
    travailleur.onmessage = (evenement: MessageEvent<Uint8Array>) => {
      travailleur.terminate();
      resoudre(evenement.data);
    };
    travailleur.onerror = (evenement) => {
      evenement.preventDefault();
      travailleur.terminate();
      rejeter(new Error(evenement.message));
    };
    travailleur.postMessage(demande);
  });
}

export async function pbkdf2Script(demande: DemandePbkdf2): Promise<Uint8Array> {
  if (typeof Worker === "undefined") return surLaPage(demande);
  try {
    return await dansUnTravailleur(demande);
  } catch {
    return surLaPage(demande);
  }
}
