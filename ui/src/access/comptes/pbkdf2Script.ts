// PBKDF2-HMAC-SHA-256 in script, for the pages where browsers withhold WebCrypto: a collaborator's
// phone on the main device's plain http:// address. Each derivation runs in a worker of its own, in
// parallel with the others and without holding the page; where workers cannot start, it runs on the
// page in slices, slower but equal.
import { pbkdf2Async } from "@noble/hashes/pbkdf2.js";
import { sha256 } from "@noble/hashes/sha2.js";

export interface DemandePbkdf2 {
  secret: Uint8Array;
  sel: Uint8Array;
  iterations: number;
  /** Bytes of derived key. */
  longueur: number;
}

/** Longest stretch, in ms, the derivation on the page holds it before letting it paint and take input. */
const TRANCHE_MS = 16;

function surLaPage({ secret, sel, iterations, longueur }: DemandePbkdf2): Promise<Uint8Array> {
  return pbkdf2Async(sha256, secret, sel, { c: iterations, dkLen: longueur, asyncTick: TRANCHE_MS });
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
