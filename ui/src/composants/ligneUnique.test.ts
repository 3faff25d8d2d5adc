import { describe, expect, it } from "vitest";
import { reduireSurUneLigne, type CibleReduction } from "./ligneUnique";

/** A box whose content width follows size and spacing like text of `caracteres` glyphs 0.6 em wide. */
function boite(largeur: number, caracteres: number) {
  const etapes: Array<[number, number]> = [];
  let taille = 0;
  let espacement = 0;
  const cible: CibleReduction = {
    largeur: () => largeur,
    largeurContenu: () => caracteres * taille * (0.6 + espacement),
    appliquer: (t, e) => {
      taille = t;
      espacement = e;
      etapes.push([t, e]);
    },
  };
  return { cible, etapes };
}

describe("single-line shrink", () => {
  it("keeps the largest size when the text fits", () => {
    const { cible, etapes } = boite(400, 10);
    expect(reduireSurUneLigne(cible)).toEqual({ taille: 17, espacement: 0 });
    expect(etapes).toEqual([[17, 0]]);
  });

  it("does nothing more on an element narrower than 40 px", () => {
    const { cible, etapes } = boite(39, 100);
    expect(reduireSurUneLigne(cible)).toEqual({ taille: 17, espacement: 0 });
    expect(etapes).toHaveLength(1);
  });

  it("lowers the size by 0.4 px steps first, then tightens, then lowers by 0.3 px", () => {
    // 20 glyphs in 120 px: 17 px is 204 px wide; fitting needs the spacing and the last stage.
    const { cible, etapes } = boite(120, 20);
    const fin = reduireSurUneLigne(cible);
    expect(etapes[1]).toEqual([16.6, 0]);
    const palier = etapes.findIndex(([t]) => t === 11.2);
    expect(etapes[palier + 1]).toEqual([11.2, -0.005]);
    expect(etapes.some(([t, e]) => t === 11.2 && e === -0.04)).toBe(true);
    expect(fin.taille).toBeLessThan(11.2);
    expect(fin.espacement).toBe(-0.04);
    expect(20 * fin.taille * (0.6 + fin.espacement)).toBeLessThanOrEqual(120.5);
  });

  it("stops at the smallest size and spacing when the text can never fit", () => {
    const { cible, etapes } = boite(60, 100);
    expect(reduireSurUneLigne(cible, { taillePlusPetite: 10, taillePlusGrande: 16.5 })).toEqual({ taille: 10, espacement: -0.04 });
    expect(etapes.length).toBeLessThanOrEqual(61);
  });

  it("with a smallest size above 11.2 px never goes below it", () => {
    const { cible } = boite(100, 30);
    expect(reduireSurUneLigne(cible, { taillePlusPetite: 13.5, taillePlusGrande: 20 })).toEqual({ taille: 13.5, espacement: -0.04 });
  });

  it("rounds sizes to 2 decimals and spacings to 3", () => {
    const { cible, etapes } = boite(120, 25);
    reduireSurUneLigne(cible);
    for (const [t, e] of etapes) {
      expect(Math.round(t * 100) / 100).toBe(t);
      expect(Math.round(e * 1000) / 1000).toBe(e);
    }
  });
});
