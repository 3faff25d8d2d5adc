import { pbkdf2Sync } from "node:crypto";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { pbkdf2Sha256Direct } from "./pbkdf2Sha256";
import type { DemandePbkdf2 } from "./pbkdf2Script";

/** A module worker as the browser gives one, running the derivation; `casser` makes new ones fail to load. */
class FauxTravailleur {
  static crees = 0;
  static casser = false;
  onmessage: ((e: { data: Uint8Array }) => void) | null = null;
  onerror: ((e: { message: string; preventDefault(): void }) => void) | null = null;
  private readonly casse = FauxTravailleur.casser;
  constructor() {
    FauxTravailleur.crees++;
  }
  postMessage({ secret, sel, iterations, longueur }: DemandePbkdf2) {
    setTimeout(() => {
      if (this.casse) this.onerror?.({ message: "chargement impossible", preventDefault: () => undefined });
      else this.onmessage?.({ data: pbkdf2Sha256Direct(secret, sel, iterations, longueur) });
    }, 0);
  }
  terminate() {}
}

const demande = (secret: string): DemandePbkdf2 => ({ secret: new TextEncoder().encode(secret), sel: new Uint8Array(16), iterations: 50, longueur: 32 });
const attendu = (secret: string) => new Uint8Array(pbkdf2Sync(secret, new Uint8Array(16), 50, 32, "sha256"));

describe("script derivation in workers", () => {
  beforeEach(() => {
    vi.resetModules();
    FauxTravailleur.crees = 0;
    FauxTravailleur.casser = false;
    vi.stubGlobal("Worker", FauxTravailleur);
  });
  afterEach(() => vi.unstubAllGlobals());

  it("runs the two derivations of a sign-in side by side, in workers started ahead and used again", async () => {
    const { pbkdf2Script, preparerPbkdf2Script } = await import("./pbkdf2Script");
    preparerPbkdf2Script(2);
    expect(FauxTravailleur.crees).toBe(2);
    expect(await Promise.all([pbkdf2Script(demande("111111")), pbkdf2Script(demande("initial"))])).toEqual([attendu("111111"), attendu("initial")]);
    expect(await Promise.all([pbkdf2Script(demande("222222")), pbkdf2Script(demande("perso!"))])).toEqual([attendu("222222"), attendu("perso!")]);
    expect(FauxTravailleur.crees).toBe(2);
  });

  it("takes the derivation back on the page when a worker cannot load", async () => {
    const { pbkdf2Script, preparerPbkdf2Script } = await import("./pbkdf2Script");
    FauxTravailleur.casser = true;
    preparerPbkdf2Script(1);
    expect(await pbkdf2Script(demande("482913"))).toEqual(attendu("482913"));
  });
});
