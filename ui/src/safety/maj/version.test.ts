import { describe, expect, it } from "vitest";
import { slugProduit, urlsManifeste } from "./adresses";
import { comparerVersions } from "./version";

describe("version comparison", () => {
  it.each([
    ["2.10.0", "2.9.9", 1],
    ["v2.1.0", "2.1.0", 0],
    ["2.1", "2.1.0", 0],
    ["2.1.0", "2.2.0", -1],
    ["V3", "2.99.99", 1],
    ["2.x.1", "2.0.1", 0],
    ["2.1.0-beta", "2.1.0", 0],
    ["10.0.0", "9.0.0", 1],
  ] as const)("%s against %s gives %i", (a, b, attendu) => {
    expect(comparerVersions(a, b)).toBe(attendu);
  });
});

describe("manifest addresses", () => {
  it("name the product by its package identifier and ask both paths with encoded query members", () => {
    expect(slugProduit("com.keldra.gymora")).toBe("gymora");
    expect(slugProduit("COM.KELDRA.Salle_Sport..Pro")).toBe("salle-sport-pro");
    expect(urlsManifeste({ domaine: "keldra.com", slug: "gymora", version: "2.1.0", plateforme: "windows" })).toEqual([
      "https://www.keldra.com/wp-json/keldra/v2/update/manifest?app=gymora&current=2.1.0&platform=windows",
      "https://www.keldra.com/index.php?rest_route=/keldra/v2/update/manifest&app=gymora&current=2.1.0&platform=windows",
    ]);
    expect(urlsManifeste({ domaine: "keldra.com", slug: "a b&c", version: "2.1.0", plateforme: "web" })[0]).toContain("app=a%20b%26c&");
  });
});
