import { afterEach, describe, expect, it, vi } from "vitest";
import { PROFIL_STRUCTURE_DEFAUT } from "../../data";
import type { ContenuDocument } from "../types";
import type { DemandeRendu, ReponseRendu } from "./messages";

const CONTENU: ContenuDocument = {
  titre: "Reçu",
  dateDocument: "05/03/2025",
  structure: { ...PROFIL_STRUCTURE_DEFAUT },
  entetes: [],
  lignes: [],
  signable: false,
};

interface CoteTravailleur {
  onmessage?: (e: { data: ReponseRendu }) => void;
  onerror?: (e: { preventDefault(): void }) => void;
}

/** A stand-in worker: `repondre` decides what it does with each request. */
function travailleurFactice(repondre: (demande: DemandeRendu, moi: CoteTravailleur) => void) {
  const crees: unknown[] = [];
  class Factice {
    onmessage?: (e: { data: ReponseRendu }) => void;
    onerror?: (e: { preventDefault(): void }) => void;
    constructor() {
      crees.push(this);
    }
    postMessage(demande: DemandeRendu) {
      queueMicrotask(() => repondre(demande, this));
    }
    terminate() {}
  }
  vi.stubGlobal("Worker", Factice);
  return crees;
}

async function rendu() {
  vi.resetModules();
  return import("./rendu");
}

afterEach(() => vi.unstubAllGlobals());

describe("rendering through the worker", () => {
  it("answers with the worker's Base64 and keeps one worker", async () => {
    const crees = travailleurFactice((d, moi) => moi.onmessage?.({ data: { id: d.id, ok: true, base64: `PDF${d.id}` } }));
    const { rendreEnBase64 } = await rendu();
    expect(await Promise.all([rendreEnBase64(CONTENU), rendreEnBase64(CONTENU)])).toEqual(["PDF1", "PDF2"]);
    expect(crees).toHaveLength(1);
  });

  it("rejects with the worker's rendering error", async () => {
    travailleurFactice((d, moi) => moi.onmessage?.({ data: { id: d.id, ok: false, erreur: "Unknown image format." } }));
    const { rendreEnBase64 } = await rendu();
    await expect(rendreEnBase64(CONTENU)).rejects.toThrow("Unknown image format.");
  });

  it("a worker the engine cannot start hands its request to the page", { timeout: 60_000 }, async () => {
    travailleurFactice((_, moi) => moi.onerror?.({ preventDefault() {} }));
    const { rendreEnBase64 } = await rendu();
    expect(atob((await rendreEnBase64(CONTENU)).slice(0, 8))).toMatch(/^%PDF-/);
  });
});
