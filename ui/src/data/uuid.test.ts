import { describe, expect, it } from "vitest";
import { nouvelUuid } from "./uuid";

const FORME_V4 = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

describe("nouvelUuid", () => {
  it("donne des UUID v4 en minuscules", () => {
    expect(nouvelUuid()).toMatch(FORME_V4);
  });

  it("sait s'en passer de randomUUID, absent hors contexte sécurisé", () => {
    const origine = crypto.randomUUID;
    Object.defineProperty(crypto, "randomUUID", { value: undefined, configurable: true, writable: true });
    try {
      const tires = Array.from({ length: 50 }, nouvelUuid);
      for (const u of tires) expect(u).toMatch(FORME_V4);
      expect(new Set(tires).size).toBe(50);
    } finally {
      Object.defineProperty(crypto, "randomUUID", { value: origine, configurable: true, writable: true });
    }
  });
});
