// PBKDF2-HMAC-SHA-256 in script, for the pages where browsers withhold WebCrypto: a collaborator's
// phone on the main device's plain http:// address. Each derivation runs in a worker, the two of a
// sign-in side by side on two processor cores and without holding the page; where workers cannot
// start, it runs on the page in slices, slower but equal.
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

/** Idle workers wait this long for the next derivation (a first access's second pair), then end. */
const GARDE_MS = 30_000;

interface Travailleur {
  worker: Worker;
  /** The derivation under way, if any. */
  attente?: { resoudre(cle: Uint8Array): void; rejeter(erreur: Error): void };
}

const libres: Travailleur[] = [];
let finDeGarde: ReturnType<typeof setTimeout> | undefined;

/** Throws where module workers cannot be made. A worker that fails is dropped, and its derivation rejected. */
function nouveauTravailleur(): Travailleur {
  const travailleur: Travailleur = { worker: new Worker(new URL("./pbkdf2.worker.ts", import.meta.url), { type: "module" }) };
  travailleur.worker.onmessage = (evenement: MessageEvent<Uint8Array>) => {
    const attente = travailleur.attente;
    travailleur.attente = undefined;
    garder(travailleur);
    attente?.resoudre(evenement.data);
  };
  travailleur.worker.onerror = (evenement) => {
    evenement.preventDefault();
    travailleur.worker.terminate();
    const rang = libres.indexOf(travailleur);
    if (rang >= 0) libres.splice(rang, 1);
    travailleur.attente?.rejeter(new Error(evenement.message));
  };
  return travailleur;
}

function garder(travailleur: Travailleur): void {
  libres.push(travailleur);
  clearTimeout(finDeGarde);
  finDeGarde = setTimeout(() => libres.splice(0).forEach((t) => t.worker.terminate()), GARDE_MS);
}

/** Rejects when the worker cannot start or fails, so that the page takes the work back. */
function dansUnTravailleur(demande: DemandePbkdf2): Promise<Uint8Array> {
  return new Promise((resoudre, rejeter) => {
    const travailleur = libres.pop() ?? nouveauTravailleur();
    travailleur.attente = { resoudre, rejeter };
    travailleur.worker.postMessage(demande);
  });
}

/** Starts workers ahead of a sign-in, so that their script is loaded while the secrets are typed. */
export function preparerPbkdf2Script(nombre: number): void {
  if (typeof Worker === "undefined") return;
  try {
    while (libres.length < nombre) garder(nouveauTravailleur());
  } catch {
    // No module workers here: the derivations will run on the page.
  }
}

export async function pbkdf2Script(demande: DemandePbkdf2): Promise<Uint8Array> {
  if (typeof Worker === "undefined") return surLaPage(demande);
  try {
    return await dansUnTravailleur(demande);
  } catch {
    return surLaPage(demande);
  }
}
