import { describe, expect, it } from "vitest";
import { magasinMemoire } from "../../workspace/shell/preferences/magasin-de-test";
import {
  CLE_ANCRE_RAPPEL,
  CLE_BIENVENUE,
  CLE_DERNIERE_VERIFICATION,
  CLE_DERNIERE_VERSION_VUE,
  oublierBienvenue,
  rappelDu,
  versionABienvenue,
} from "./preferencesMaj";

const JOUR_MS = 24 * 60 * 60 * 1000;
const DEBUT = Date.UTC(2026, 11, 1, 9, 0, 0);

describe("reminder to check for updates", () => {
  it("anchors on the first start, shows after 30 days, and a check puts it off for 30 days more", () => {
    const preferences = magasinMemoire();
    expect(rappelDu(preferences, DEBUT)).toBe(false);
    expect(preferences.contenu.get(CLE_ANCRE_RAPPEL)).toBe(String(DEBUT));
    expect(rappelDu(preferences, DEBUT + 30 * JOUR_MS)).toBe(false);
    expect(rappelDu(preferences, DEBUT + 31 * JOUR_MS)).toBe(true);
    // The anchor does not move with later evaluations.
    expect(preferences.contenu.get(CLE_ANCRE_RAPPEL)).toBe(String(DEBUT));

    preferences.ecrire(CLE_DERNIERE_VERIFICATION, String(DEBUT + 31 * JOUR_MS));
    expect(rappelDu(preferences, DEBUT + 60 * JOUR_MS)).toBe(false);
    expect(rappelDu(preferences, DEBUT + 62 * JOUR_MS)).toBe(true);
  });

  it("reads an unreadable last check as none and falls back on the anchor", () => {
    const preferences = magasinMemoire({ [CLE_DERNIERE_VERIFICATION]: "jamais", [CLE_ANCRE_RAPPEL]: String(DEBUT) });
    expect(rappelDu(preferences, DEBUT + 31 * JOUR_MS)).toBe(true);
  });
});

describe("welcome after an update", () => {
  it("shows the newer version at every start until dismissed, then nothing", () => {
    const preferences = magasinMemoire({ [CLE_DERNIERE_VERSION_VUE]: "2.1.0" });
    expect(versionABienvenue(preferences, "2.2.0")).toBe("2.2.0");
    expect(versionABienvenue(preferences, "2.2.0")).toBe("2.2.0");
    oublierBienvenue(preferences, "2.2.0");
    expect(preferences.contenu.has(CLE_BIENVENUE)).toBe(false);
    expect(versionABienvenue(preferences, "2.2.0")).toBeUndefined();
  });

  it.each([
    ["a first start ever", undefined, "2.1.0"],
    ["the same version again", "2.1.0", "2.1.0"],
    ["an older version after a newer one", "2.2.0", "2.1.0"],
  ])("shows nothing on %s and remembers the running version", (_cas, vue, courante) => {
    const preferences = magasinMemoire(vue === undefined ? {} : { [CLE_DERNIERE_VERSION_VUE]: vue });
    expect(versionABienvenue(preferences, courante)).toBeUndefined();
    expect(preferences.contenu.get(CLE_DERNIERE_VERSION_VUE)).toBe(courante);
    expect(preferences.contenu.has(CLE_BIENVENUE)).toBe(false);
  });
});
