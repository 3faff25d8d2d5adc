import { afterEach, describe, expect, it, vi } from "vitest";
import { condenserTextes, decouperEmpreintes, sha256Hex } from "./chaine";
import { ouvrirCondenseur, type DemandeEmpreintes } from "./condenseur";

const hex = (octets: Uint8Array) => Array.from(octets, (o) => o.toString(16).padStart(2, "0")).join("");

/** A worker that answers as the real one does, or fails at its first message. */
function faussesTaches(echoue: boolean) {
  return class {
    onmessage: ((e: { data: unknown }) => void) | null = null;
    onerror: ((e: { preventDefault(): void }) => void) | null = null;
    postMessage({ id, textes }: DemandeEmpreintes) {
      setTimeout(() => {
        if (echoue) this.onerror?.({ preventDefault: () => undefined });
        else this.onmessage?.({ data: { id, octets: condenserTextes(textes) } });
      }, 0);
    }
    terminate() {}
  };
}

afterEach(() => vi.unstubAllGlobals());

describe("condenseur du journal", () => {
  it.each([
    ["avec le travailleur", false],
    ["quand le travailleur tombe en panne, la page reprend ses lots", true],
  ])("rend chaque lot dans l'ordre, %s", async (_, echoue) => {
    vi.stubGlobal("Worker", faussesTaches(echoue));
    const condenseur = ouvrirCondenseur();
    const lots = [["a", "b"], ["c"], ["d", "e", "f"]];
    const recus = await Promise.all(lots.map((textes) => condenseur.condenser(textes)));
    condenseur.fermer();
    const attendus = await Promise.all(lots.map((textes) => Promise.all(textes.map(sha256Hex))));
    expect(recus.map((octets) => decouperEmpreintes(octets).map(hex))).toEqual(attendus);
  });
});
