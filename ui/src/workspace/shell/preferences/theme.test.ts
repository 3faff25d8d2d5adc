// @vitest-environment happy-dom
import { describe, expect, it } from "vitest";
import { magasinMemoire } from "./magasin-de-test";
import { appliquerTheme, lireTheme } from "./theme";

describe("theme reading", () => {
  it.each([
    ["device-wide value wins over the account's", { "keldra-theme": "sombre", "keldra-theme-a1": "clair" }, "a1", "sombre"],
    ["account's value when the device has none", { "keldra-theme-a1": "sombre" }, "a1", "sombre"],
    ["account's value when the device's is invalid", { "keldra-theme": "bleu", "keldra-theme-a1": "sombre" }, "a1", "sombre"],
    ["light when nothing valid is stored", { "keldra-theme": "", "keldra-theme-a1": "nuit" }, "a1", "clair"],
    ["light without an account and nothing stored", {}, undefined, "clair"],
    ["device value without an account", { "keldra-theme": "sombre" }, undefined, "sombre"],
  ])("%s", (_cas, stocke, compte, attendu) => {
    expect(lireTheme(magasinMemoire(stocke as Record<string, string>), compte)).toBe(attendu);
  });

  it("dark chosen by one account shows dark when another account unlocks", () => {
    const magasin = magasinMemoire();
    appliquerTheme(document.documentElement, magasin, "sombre", "compte-a");
    expect(lireTheme(magasin, "compte-b")).toBe("sombre");
  });

  it("applying sets the root attribute and writes both keys", () => {
    const magasin = magasinMemoire();
    appliquerTheme(document.documentElement, magasin, "sombre", "a1");
    expect(document.documentElement.getAttribute("data-theme")).toBe("sombre");
    expect(Object.fromEntries(magasin.contenu)).toEqual({ "keldra-theme": "sombre", "keldra-theme-a1": "sombre" });
    appliquerTheme(document.documentElement, magasin, "clair");
    expect(magasin.contenu.get("keldra-theme")).toBe("clair");
    expect(magasin.contenu.get("keldra-theme-a1")).toBe("sombre");
  });
});
