import { afterEach, describe, expect, it, vi } from "vitest";
import { preferences, session } from "./cles-valeurs";

function stockageMemoire(): Storage {
  const valeurs = new Map<string, string>();
  return {
    get length() {
      return valeurs.size;
    },
    clear: () => valeurs.clear(),
    getItem: (cle) => valeurs.get(cle) ?? null,
    key: (i) => [...valeurs.keys()][i] ?? null,
    removeItem: (cle) => void valeurs.delete(cle),
    setItem: (cle, valeur) => void valeurs.set(cle, String(valeur)),
  };
}

function stockageRefusant(): Storage {
  const refus = () => {
    throw new DOMException("refusé", "SecurityError");
  };
  return { length: 0, clear: refus, getItem: refus, key: refus, removeItem: refus, setItem: refus };
}

describe.each([
  ["preferences", preferences, "localStorage"],
  ["session", session, "sessionStorage"],
] as const)("%s", (_nom, magasin, globale) => {
  afterEach(() => vi.unstubAllGlobals());

  it("écrit, relit et retire une valeur", () => {
    vi.stubGlobal(globale, stockageMemoire());
    expect(magasin.lire("keldra-theme", "clair")).toBe("clair");
    magasin.ecrire("keldra-theme", "sombre");
    expect(magasin.lire("keldra-theme", "clair")).toBe("sombre");
    magasin.retirer("keldra-theme");
    expect(magasin.lire("keldra-theme")).toBe("");
  });

  it("ne lève jamais : stockage refusé ou absent", () => {
    vi.stubGlobal(globale, stockageRefusant());
    expect(magasin.lire("keldra-theme", "clair")).toBe("clair");
    expect(() => magasin.ecrire("keldra-theme", "sombre")).not.toThrow();
    expect(() => magasin.retirer("keldra-theme")).not.toThrow();
    vi.stubGlobal(globale, undefined);
    expect(magasin.lire("keldra-theme", "clair")).toBe("clair");
    expect(() => magasin.ecrire("keldra-theme", "sombre")).not.toThrow();
  });
});
