import { describe, expect, it } from "vitest";
import { ligneProgression } from "./affichageProgression";
import { ETAPE_SAUVEGARDE, ETAPE_TELECHARGEMENT, type Progression } from "./installation";

describe("progress line", () => {
  it.each<[Progression, string | undefined]>([
    [{ etape: ETAPE_SAUVEGARDE, telechargement: false }, undefined],
    [{ etape: ETAPE_TELECHARGEMENT, telechargement: true, pourcent: 0, recuMo: 0, totalMo: 50 }, "0 % (0,0 Mo / 50,0 Mo)"],
    [{ etape: ETAPE_TELECHARGEMENT, telechargement: true, pourcent: 25, recuMo: 12.5, totalMo: 50 }, "25 % (12,5 Mo / 50,0 Mo)"],
    [{ etape: ETAPE_TELECHARGEMENT, telechargement: true, recuMo: 0, ecouleS: 0 }, "0,0 Mo reçus · 0 s écoulées"],
    [{ etape: ETAPE_TELECHARGEMENT, telechargement: true, recuMo: 3.5, ecouleS: 125 }, "3,5 Mo reçus · 2 min 05 s écoulées"],
  ])("reads %o as %s", (progression, ligne) => {
    expect(ligneProgression(progression)).toBe(ligne);
  });
});
