// @vitest-environment happy-dom
import { describe, expect, it } from "vitest";
import { estCompacte, gabaritPourLargeur } from "./disposition";
import { magasinMemoire } from "./magasin-de-test";
import { appliquerTailles, lireTailles, type Disposition } from "./tailles";

const json = (valeur: unknown) => JSON.stringify(valeur);

describe("field sizes reading", () => {
  it.each<[string, Disposition, Record<string, string>, number, number]>([
    ["wide defaults with nothing stored", "large", {}, 44, 8],
    ["compact defaults with nothing stored", "compacte", {}, 40, 2],
    ["a height of 80 reads as 56", "large", { "keldra-form-affichage": json({ hauteurChampPx: 80, espacementLibellePx: 10 }) }, 56, 10],
    ["a label gap of 0 reads as the default", "large", { "keldra-form-affichage": json({ hauteurChampPx: 48, espacementLibellePx: 0 }) }, 48, 8],
    ["missing values read as the defaults", "compacte", { "keldra-form-affichage-android": json({}) }, 40, 2],
    ["values under the range are raised to it", "large", { "keldra-form-affichage": json({ hauteurChampPx: 12, espacementLibellePx: -3 }) }, 40, 2],
    ["unreadable JSON gives the defaults", "large", { "keldra-form-affichage": "{pas du json" }, 44, 8],
    ["non-numeric values give the defaults", "large", { "keldra-form-affichage": json({ hauteurChampPx: "grand", espacementLibellePx: null }) }, 44, 8],
    ["44 and 8 stay 44 and 8 in the wide layout", "large", { "keldra-form-affichage": json({ hauteurChampPx: 44, espacementLibellePx: 8 }) }, 44, 8],
  ])("%s", (_cas, disposition, stocke, hauteur, espacement) => {
    expect(lireTailles(magasinMemoire(stocke), disposition)).toEqual({ hauteurChampPx: hauteur, espacementLibellePx: espacement });
  });

  it("the account's key wins over the device-wide key", () => {
    const magasin = magasinMemoire({
      "keldra-form-affichage": json({ hauteurChampPx: 50, espacementLibellePx: 4 }),
      "keldra-form-affichage-a1": json({ hauteurChampPx: 52, espacementLibellePx: 12 }),
    });
    expect(lireTailles(magasin, "large", "a1")).toEqual({ hauteurChampPx: 52, espacementLibellePx: 12 });
    expect(lireTailles(magasin, "large", "a2")).toEqual({ hauteurChampPx: 50, espacementLibellePx: 4 });
  });

  it("compact 44 and 8 not chosen by the user read as 40 and 2, written back to both keys", () => {
    const magasin = magasinMemoire({ "keldra-form-affichage-android": json({ hauteurChampPx: 44, espacementLibellePx: 8 }) });
    expect(lireTailles(magasin, "compacte", "a1")).toEqual({ hauteurChampPx: 40, espacementLibellePx: 2 });
    for (const cle of ["keldra-form-affichage-android", "keldra-form-affichage-android-a1"]) {
      expect(JSON.parse(magasin.contenu.get(cle) as string)).toEqual({
        hauteurChampPx: 40,
        espacementLibellePx: 2,
        personnaliseParUtilisateur: false,
        versionSchema: 2,
      });
    }
  });

  it("compact 44 and 8 chosen by the user stay", () => {
    const magasin = magasinMemoire({
      "keldra-form-affichage-android": json({ hauteurChampPx: 44, espacementLibellePx: 8, personnaliseParUtilisateur: true }),
    });
    expect(lireTailles(magasin, "compacte")).toEqual({ hauteurChampPx: 44, espacementLibellePx: 8 });
  });
});

describe("field sizes applying", () => {
  it("clamps, sets the style variables and keeps the stored user mark", () => {
    const racine = document.documentElement;
    const magasin = magasinMemoire({
      "keldra-form-affichage-a1": json({ hauteurChampPx: 50, espacementLibellePx: 6, personnaliseParUtilisateur: true }),
    });
    expect(appliquerTailles(racine, magasin, "large", { hauteurChampPx: 99, espacementLibellePx: 6 }, "a1")).toEqual({
      hauteurChampPx: 56,
      espacementLibellePx: 6,
    });
    expect(racine.style.getPropertyValue("--keldra-field-height")).toBe("56px");
    expect(racine.style.getPropertyValue("--keldra-label-gap")).toBe("6px");
    for (const cle of ["keldra-form-affichage", "keldra-form-affichage-a1"]) {
      expect(JSON.parse(magasin.contenu.get(cle) as string)).toMatchObject({ hauteurChampPx: 56, personnaliseParUtilisateur: true, versionSchema: 2 });
    }
  });

  it("a phone user's own 44 and 8 survive the next reading", () => {
    const magasin = magasinMemoire();
    appliquerTailles(document.documentElement, magasin, "compacte", { hauteurChampPx: 44, espacementLibellePx: 8 }, "a1", true);
    expect(lireTailles(magasin, "compacte", "a1")).toEqual({ hauteurChampPx: 44, espacementLibellePx: 8 });
  });

  it("without a stored mark writes it false", () => {
    const magasin = magasinMemoire();
    appliquerTailles(document.documentElement, magasin, "compacte", { hauteurChampPx: 40, espacementLibellePx: 2 });
    expect(JSON.parse(magasin.contenu.get("keldra-form-affichage-android") as string).personnaliseParUtilisateur).toBe(false);
  });
});

describe("layout", () => {
  it.each([
    [639, 900, false, true],
    [640, 900, false, false],
    [900, 480, true, true],
    [900, 480, false, false],
    [921, 480, true, false],
    [800, 501, true, false],
  ])("width %i, height %i, coarse pointer %s: compact %s", (largeur, hauteur, pointeurGrossier, attendu) => {
    expect(estCompacte({ largeur, hauteur, pointeurGrossier })).toBe(attendu);
  });

  it.each([
    [390, "telephone"],
    [639, "telephone"],
    [640, "tablette"],
    [1023, "tablette"],
    [1024, "large"],
  ] as const)("width %i draws the %s frame", (largeur, gabarit) => {
    expect(gabaritPourLargeur(largeur)).toBe(gabarit);
  });
});
