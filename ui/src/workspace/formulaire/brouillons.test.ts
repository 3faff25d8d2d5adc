import { describe, expect, it } from "vitest";
import { moduleParId, type DefinitionModule, type MagasinTexte } from "../../data";
import { brouillonsModule, cleBrouillon, lireBrouillon } from "./brouillons";

function module(id: string): DefinitionModule {
  const trouve = moduleParId(id);
  if (!trouve) throw new Error(id);
  return trouve;
}

function magasinMemoire(): MagasinTexte & { contenu: Map<string, string> } {
  const contenu = new Map<string, string>();
  return {
    contenu,
    lire: (cle, defaut = "") => contenu.get(cle) ?? defaut,
    ecrire: (cle, valeur) => void contenu.set(cle, valeur),
    retirer: (cle) => void contenu.delete(cle),
  };
}

describe("draft keys", () => {
  it.each([
    ["module1", false, "keldra-draft-module1-op"],
    ["module5", true, "keldra-draft-module5-form"],
  ])("%s, practice %s: %s", (id, pratique, cle) => {
    expect(cleBrouillon(id, pratique)).toBe(cle);
  });
});

describe("reading a draft", () => {
  const m1 = module("module1");

  it.each([
    ["not JSON", "{nom_client:"],
    ["a list", '["x"]'],
    ["null", "null"],
    ["a text", '"Mme Okemba"'],
  ])("ignores a draft that is %s", (_cas, texte) => {
    expect(lireBrouillon(m1, texte)).toBeNull();
  });

  it("keeps only plain values of the module's fields", () => {
    const texte = JSON.stringify({
      nom_client: "Mme Okemba",
      montant_verse: 10000,
      statut: { piege: true },
      inconnu: "x",
      id: "vole",
    });
    expect(lireBrouillon(m1, texte)).toEqual({ nom_client: "Mme Okemba", montant_verse: 10000 });
  });

  it("never lets a draft change an object's prototype", () => {
    const lu = lireBrouillon(m1, '{"__proto__": {"pollue": 1}, "nom_client": "A"}');
    expect(lu).toEqual({ nom_client: "A" });
    expect(Object.getPrototypeOf(lu)).toBe(Object.prototype);
    expect(({} as Record<string, unknown>)["pollue"]).toBeUndefined();
  });
});

describe("drafts in the preference store", () => {
  it("writes, reads back and removes the draft under the mode's key", () => {
    const magasin = magasinMemoire();
    const brouillons = brouillonsModule(module("module2"), true, magasin);
    expect(brouillons.lire()).toBeNull();
    brouillons.ecrire({ coach_nom: "Coach Mabiala", participants_nb: 12 });
    expect([...magasin.contenu.keys()]).toEqual(["keldra-draft-module2-form"]);
    expect(brouillons.lire()).toEqual({ coach_nom: "Coach Mabiala", participants_nb: 12 });
    brouillons.retirer();
    expect(magasin.contenu.size).toBe(0);
  });
});
