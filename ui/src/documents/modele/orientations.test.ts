import { describe, expect, it } from "vitest";
import { magasinMemoire } from "./magasin-de-test";
import {
  CLE_ORIENTATIONS,
  ORIENTATIONS_DEFAUT,
  choisirOrientation,
  lireOrientations,
  orientationDe,
  reinitialiserOrientations,
} from "./orientations";

describe("orientation memory", () => {
  it.each([
    ["missing key", undefined, ORIENTATIONS_DEFAUT],
    ["unparsable JSON", "{fiche:", ORIENTATIONS_DEFAUT],
    ["a JSON array", '["landscape"]', ORIENTATIONS_DEFAUT],
    ["JSON null", "null", ORIENTATIONS_DEFAUT],
    [
      "one bad member among good ones",
      JSON.stringify({ fiche: "landscape", liste: "diagonal", vierge: "portrait", contrat: 3, derniere: "landscape" }),
      { fiche: "landscape", liste: "landscape", vierge: "portrait", contrat: "portrait", derniere: "landscape" },
    ],
    [
      "liste alone holds a bad value",
      JSON.stringify({ liste: "PORTRAIT" }),
      ORIENTATIONS_DEFAUT,
    ],
  ])("reads %s", (_cas, stocke, attendu) => {
    const { magasin } = magasinMemoire(stocke === undefined ? {} : { [CLE_ORIENTATIONS]: stocke });
    expect(lireOrientations(magasin)).toEqual(attendu);
  });

  it("remembers a kind together with the last choice, and reset returns the recommendations", () => {
    const { magasin, contenu } = magasinMemoire();
    const apres = choisirOrientation("fiche", "landscape", magasin);
    expect(apres).toMatchObject({ fiche: "landscape", derniere: "landscape", liste: "landscape", vierge: "landscape" });
    expect(JSON.parse(contenu.get(CLE_ORIENTATIONS) ?? "")).toEqual(apres);
    expect(orientationDe("fiche", magasin)).toBe("landscape");

    choisirOrientation("liste", "portrait", magasin);
    expect(lireOrientations(magasin)).toMatchObject({ fiche: "landscape", liste: "portrait", derniere: "portrait" });

    expect(reinitialiserOrientations(magasin)).toEqual(ORIENTATIONS_DEFAUT);
    expect(contenu.has(CLE_ORIENTATIONS)).toBe(false);
    expect(lireOrientations(magasin)).toMatchObject({ fiche: "portrait", liste: "landscape", vierge: "landscape" });
  });

  it("keeps working when the storage refuses every access", () => {
    const { magasin, mettreEnPanne } = magasinMemoire();
    mettreEnPanne();
    expect(lireOrientations(magasin)).toEqual(ORIENTATIONS_DEFAUT);
    expect(choisirOrientation("vierge", "portrait", magasin)).toMatchObject({ vierge: "portrait", derniere: "portrait" });
    expect(reinitialiserOrientations(magasin)).toEqual(ORIENTATIONS_DEFAUT);
  });
});
