import { describe, expect, it } from "vitest";
import { magasinMemoire } from "./magasin-de-test";
import {
  CLE_REGLAGES_TABLEAU,
  ID_LIGNE_ENTETE,
  definirCellule,
  definirColonne,
  definirDensite,
  enregistrerReglages,
  nombrePersonnalisations,
  reglagesModule,
  reglagesParDefaut,
  reinitialiserReglages,
  resoudreDisposition,
} from "./reglagesTableau";

const stocke = (valeur: unknown) => magasinMemoire({ [CLE_REGLAGES_TABLEAU]: JSON.stringify(valeur) }).magasin;

describe("loading table layout settings", () => {
  it.each([
    ["no preference", magasinMemoire().magasin, reglagesParDefaut()],
    ["unparsable preference", magasinMemoire({ [CLE_REGLAGES_TABLEAU]: "{oups" }).magasin, reglagesParDefaut()],
    ["a preference that is a list", stocke([1, 2]), reglagesParDefaut()],
    ["no entry for the module", stocke({ module2: { densiteGlobale: "compact" } }), reglagesParDefaut()],
    [
      "a bad density and a column whose only member is a bad horizontal value",
      stocke({ module1: { densiteGlobale: "serré", colonnes: { nom_client: { h: "justify" } } } }),
      reglagesParDefaut(),
    ],
    [
      "entries keeping only their allowed members",
      stocke({
        module1: {
          densiteGlobale: "confort",
          colonnes: { a: { h: "right", v: "milieu", pad: "compact", couleur: "rouge" }, b: "left", c: {} },
          cellules: { "r1::a": { v: "bottom", h: 3 }, "r2::a": null },
        },
      }),
      { densiteGlobale: "confort", colonnes: { a: { h: "right", pad: "compact" } }, cellules: { "r1::a": { v: "bottom" } } },
    ],
  ])("%s", (_cas, magasin, attendu) => {
    expect(reglagesModule("module1", magasin)).toEqual(attendu);
  });

  it("ignores storage that refuses every access", () => {
    const { magasin, mettreEnPanne } = magasinMemoire();
    mettreEnPanne();
    const reglages = definirDensite(reglagesParDefaut(), "compact");
    expect(enregistrerReglages("module1", reglages, magasin)).toEqual(reglages);
    expect(reglagesModule("module1", magasin)).toEqual(reglagesParDefaut());
  });
});

describe("changing and saving settings", () => {
  it("merges choices into entries, saves sanitised within the whole map, and resets one module", () => {
    const { magasin, contenu } = magasinMemoire({ [CLE_REGLAGES_TABLEAU]: JSON.stringify({ module4: { densiteGlobale: "compact" } }) });
    let reglages = definirColonne(reglagesParDefaut(), "montant_verse", { h: "left" });
    reglages = definirColonne(reglages, "montant_verse", { v: "top" });
    reglages = definirCellule(reglages, "r1", "nom_client", { pad: "confort" });
    reglages = definirCellule(reglages, "r1", "nom_client", { h: "center", pad: undefined });
    reglages = definirDensite(reglages, "compact");
    const bruts = { ...reglages, colonnes: { ...reglages.colonnes, vide: { h: "nulle part" } } } as never;

    const sauves = enregistrerReglages("module1", bruts, magasin);
    expect(sauves).toEqual({
      densiteGlobale: "compact",
      colonnes: { montant_verse: { h: "left", v: "top" } },
      cellules: { "r1::nom_client": { pad: "confort", h: "center" } },
    });
    expect(nombrePersonnalisations(sauves)).toBe(3);
    expect(reglagesModule("module1", magasin)).toEqual(sauves);
    expect(reglagesModule("module4", magasin).densiteGlobale).toBe("compact");

    expect(reinitialiserReglages("module1", magasin)).toEqual(reglagesParDefaut());
    expect(JSON.parse(contenu.get(CLE_REGLAGES_TABLEAU) ?? "")).toEqual({
      module4: { densiteGlobale: "compact" },
      module1: reglagesParDefaut(),
    });
    expect(nombrePersonnalisations(reglagesParDefaut())).toBe(0);
  });

  it("a module id or column key named like an object member stays a plain entry", () => {
    const { magasin } = magasinMemoire();
    const reglages = definirColonne(reglagesParDefaut(), "__proto__", { h: "right" });
    enregistrerReglages("__proto__", reglages, magasin);
    expect(reglagesModule("__proto__", magasin).colonnes).toEqual(JSON.parse('{"__proto__":{"h":"right"}}'));
    expect(reglagesModule("toString", magasin)).toEqual(reglagesParDefaut());
  });
});

describe("resolving a cell layout", () => {
  const reglages = definirCellule(
    definirCellule(definirColonne(reglagesParDefaut(), "montant_verse", { h: "right", pad: "confort" }), "r2", "montant_verse", {
      h: "left",
    }),
    ID_LIGNE_ENTETE,
    "nom_client",
    { v: "bottom" },
  );

  it.each([
    ["a cell entry beats its column", "r2", "montant_verse", "montant", { h: "left", v: "middle", pad: "confort" }],
    ["the column's other cells follow the column", "r1", "montant_verse", "montant", { h: "right", v: "middle", pad: "confort" }],
    ["the heading follows the column too", ID_LIGNE_ENTETE, "montant_verse", "montant", { h: "right", v: "middle", pad: "confort" }],
    ["a heading with its own entry follows it", ID_LIGNE_ENTETE, "nom_client", "texte", { h: "left", v: "bottom", pad: "normal" }],
    ["an untouched amount column", "r1", "montant_attendu", "montant", { h: "right", v: "middle", pad: "normal" }],
    ["an untouched date column", "r1", "date_echeance", "date", { h: "center", v: "middle", pad: "normal" }],
  ])("%s", (_cas, id, colonne, type, attendu) => {
    expect(resoudreDisposition(reglages, id, colonne, type)).toEqual(attendu);
  });

  it("falls back to the table's density", () => {
    expect(resoudreDisposition(definirDensite(reglagesParDefaut(), "compact"), "r1", "nom_client", "texte").pad).toBe("compact");
  });
});
