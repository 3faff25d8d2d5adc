import { describe, expect, it } from "vitest";
import { moduleParId, type DefinitionModule, type MagasinTexte } from "../../data";
import { brouillonRempli, brouillonsModule, cleBrouillon, lireBrouillon, lireDateBrouillon, texteBrouillonRepris } from "./brouillons";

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

describe("the time of a draft", () => {
  it("keeps when the draft was last written, apart from its values", () => {
    const magasin = magasinMemoire();
    const brouillons = brouillonsModule(module("module5"), false, magasin);
    const quand = new Date(Date.UTC(2026, 11, 14, 22, 5));
    brouillons.ecrire({ montant_mvt: "500" }, quand);
    expect(brouillons.lire()).toEqual({ montant_mvt: "500" });
    expect(brouillons.ecritLe()).toEqual(quand);
  });

  it.each([
    ["an older draft without time", '{"montant_mvt": "500"}'],
    ["a time that is no date", '{"brouillon_ecrit_le": "hier"}'],
    ["not JSON", "{"],
    ["null", "null"],
  ])("has no time for %s", (_cas, texte) => {
    expect(lireDateBrouillon(texte)).toBeNull();
  });
});

describe("telling that a draft was resumed", () => {
  it.each<[string, Record<string, unknown> | null, boolean]>([
    ["no draft", null, false],
    ["a draft emptied again", { nom_client: "", montant_verse: "  " }, false],
    ["a typed amount", { montant_mvt: "500" }, true],
    ["a zero", { montant_mvt: 0 }, true],
  ])("%s: %s", (_cas, valeurs, rempli) => {
    expect(brouillonRempli(valeurs)).toBe(rempli);
  });

  it.each<[Date | null, string]>([
    [new Date(2026, 11, 14, 9, 5), "Brouillon du 14/12/2026 09:05 repris"],
    [new Date(2027, 0, 2, 23, 59), "Brouillon du 02/01/2027 23:59 repris"],
    [null, "Brouillon repris"],
  ])("%s reads %j", (ecritLe, texte) => {
    expect(texteBrouillonRepris(ecritLe)).toBe(texte);
  });
});
