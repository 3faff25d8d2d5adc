import { describe, expect, it } from "vitest";
import { ANNEES, dateDuJour, grilleMois, isoDeLaValeur, jourSurligne, moisInitial, pasDecennie } from "./calendrier";
import { estDoubleTape, partieSousCurseur, positionApresMasque } from "./selection";

const AUJOURDHUI = new Date(2026, 10, 20);

describe("calendar model", () => {
  it.each([
    ["", { annee: 2026, mois: 11 }],
    ["31/02/2026", { annee: 2026, mois: 11 }],
    ["12/0", { annee: 2026, mois: 11 }],
    ["05/03/1999", { annee: 1999, mois: 3 }],
    [" 05/03/1999 ", { annee: 1999, mois: 3 }],
    ["01/01/1905", { annee: 1920, mois: 1 }],
    ["01/07/2099", { annee: 2050, mois: 7 }],
  ])("opens %j on %o", (valeur, attendu) => {
    expect(moisInitial(valeur, AUJOURDHUI)).toEqual(attendu);
  });

  it.each([
    [2045, 1, 2050],
    [2041, 1, 2050],
    [2040, 1, 2050],
    [2039, 1, 2049],
    [1925, -1, 1920],
    [1935, -1, 1925],
  ] as const)("%i by %i ten-year step gives %i", (annee, sens, attendu) => {
    expect(pasDecennie({ annee, mois: 6 }, sens)).toEqual({ annee: attendu, mois: 6 });
  });

  it("offers the years 1920 to 2050", () => {
    expect(ANNEES[0]).toBe(1920);
    expect(ANNEES.at(-1)).toBe(2050);
    expect(ANNEES).toHaveLength(131);
  });

  it.each([
    // November 2026 starts on a Sunday: six blanks; February 2028 (leap) on a Tuesday; June 2026 on a Monday.
    [{ annee: 2026, mois: 11 }, 6, 30],
    [{ annee: 2028, mois: 2 }, 1, 29],
    [{ annee: 2026, mois: 2 }, 6, 28],
    [{ annee: 2026, mois: 6 }, 0, 30],
    [{ annee: 1920, mois: 1 }, 3, 31],
  ])("lays %o out with %i blanks and %i days", (mois, blancs, jours) => {
    const grille = grilleMois(mois);
    expect(grille.slice(0, blancs).every((cellule) => cellule === null)).toBe(true);
    expect(grille.slice(blancs)).toEqual(Array.from({ length: jours }, (_, i) => i + 1));
  });

  it("highlights the field's day only in its own month", () => {
    expect(jourSurligne("09/12/2026", { annee: 2026, mois: 12 })).toBe(9);
    expect(jourSurligne("09/12/2026", { annee: 2025, mois: 12 })).toBeNull();
    expect(jourSurligne("09/11/2026", { annee: 2026, mois: 12 })).toBeNull();
    expect(jourSurligne("32/12/2026", { annee: 2026, mois: 12 })).toBeNull();
  });

  it("writes a chosen day and reads the value for the native picker", () => {
    expect(dateDuJour({ annee: 2026, mois: 3 }, 7)).toBe("07/03/2026");
    expect(isoDeLaValeur("07/03/2026")).toBe("2026-03-07");
    expect(isoDeLaValeur("07/03")).toBe("");
  });
});

describe("part selection", () => {
  it.each([
    [0, [0, 2]],
    [2, [0, 2]],
    [3, [3, 5]],
    [5, [3, 5]],
    [6, [6, 10]],
    [10, [6, 10]],
  ])("cursor at %i selects %o", (position, attendu) => {
    expect(partieSousCurseur(position)).toEqual(attendu);
  });

  it.each([
    [null, 1000, false],
    [1000, 1320, true],
    [1000, 1321, false],
    [1000, 1000, true],
    [1000, 900, false],
  ])("after a tap at %j, a tap at %i is a double tap: %s", (precedente, maintenant, attendu) => {
    expect(estDoubleTape(precedente, maintenant)).toBe(attendu);
  });
});

describe("cursor after the mask", () => {
  it.each([
    ["20/11/2026", 0, 0],
    ["20/11/2026", 2, 2],
    ["20/11/2026", 3, 4],
    ["20/11/2026", 8, 10],
    ["20/1", 3, 4],
    ["20/1", 9, 4],
  ])("in %s after %i digits: %i", (masque, chiffres, attendu) => {
    expect(positionApresMasque(masque, chiffres)).toBe(attendu);
  });
});
