// Long work cut into short pieces: between two pieces the page gets the thread back, so an automatic
// backup of years of records never freezes the window it runs behind.

import { octetsEnBase64 } from "../../bridge";

/** Hands the thread back to the page for a moment. */
export type Ceder = () => Promise<void>;

/**
 * Through a message rather than a timer: a window in the background has its timers slowed to one a
 * second, which would stretch a backup begun behind the lock screen over minutes.
 */
export const cederParMessage: Ceder = () =>
  new Promise<void>((resoudre) => {
    const canal = new MessageChannel();
    canal.port1.onmessage = () => {
      canal.port1.close();
      resoudre();
    };
    canal.port2.postMessage(0);
  });

const FICHES_PAR_TRANCHE = 400;
/** A multiple of 3, so the pieces' Base64 texts join without padding in between. */
const OCTETS_PAR_TRANCHE = 3 * 65_536;

function concatener(morceaux: readonly Uint8Array[]): Uint8Array<ArrayBuffer> {
  const sortie = new Uint8Array(morceaux.reduce((t, m) => t + m.length, 0));
  let p = 0;
  for (const m of morceaux) {
    sortie.set(m, p);
    p += m.length;
  }
  return sortie;
}

/** Exactly the UTF-8 bytes of JSON.stringify(charge), built a few hundred records at a time. */
export async function jsonEnTranches(charge: Record<string, unknown>, ceder: Ceder): Promise<Uint8Array<ArrayBuffer>> {
  const encodeur = new TextEncoder();
  const morceaux: Uint8Array[] = [];
  let debut = "{";
  for (const [cle, valeur] of Object.entries(charge)) {
    if (valeur === undefined) continue;
    const entete = `${debut}${JSON.stringify(cle)}:`;
    debut = ",";
    if (!Array.isArray(valeur)) {
      morceaux.push(encodeur.encode(entete + JSON.stringify(valeur)));
      continue;
    }
    morceaux.push(encodeur.encode(`${entete}[`));
    for (let i = 0; i < valeur.length; i += FICHES_PAR_TRANCHE) {
      const tranche = valeur.slice(i, i + FICHES_PAR_TRANCHE).map((v: unknown) => JSON.stringify(v) ?? "null");
      morceaux.push(encodeur.encode((i > 0 ? "," : "") + tranche.join(",")));
      await ceder();
    }
    morceaux.push(encodeur.encode("]"));
  }
  morceaux.push(encodeur.encode(debut === "{" ? "{}" : "}"));
  return concatener(morceaux);
}

/** Standard Base64 of the bytes, a slice at a time. */
export async function base64EnTranches(octets: Uint8Array, ceder: Ceder): Promise<string> {
  const parties: string[] = [];
  for (let i = 0; i < octets.length; i += OCTETS_PAR_TRANCHE) {
    parties.push(octetsEnBase64(octets.subarray(i, i + OCTETS_PAR_TRANCHE)));
    await ceder();
  }
  return parties.join("");
}
