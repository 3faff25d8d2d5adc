import { describe, expect, it } from "vitest";
import { PAYS, libellePays, mentionPays, paysParCode } from "./pays";

describe("pays", () => {
  it.each([
    ["CD", "République démocratique du Congo"],
    ["SN", "Sénégal"],
    ["CG", "République du Congo"],
    ["XX", "République du Congo"],
    ["", "République du Congo"],
    [undefined, "République du Congo"],
  ])("paysParCode(%j) → %s", (code, nom) => {
    expect(paysParCode(code).nom).toBe(nom);
  });

  it("présente un pays et sa mention de devise", () => {
    expect(libellePays(paysParCode("CD"))).toBe("République démocratique du Congo (+243 — CDF)");
    expect(mentionPays(paysParCode("CG"))).toBe("République du Congo\nDevise : FCFA (XAF)");
  });

  it("garde treize pays aux codes uniques, le Congo en troisième", () => {
    expect(PAYS).toHaveLength(13);
    expect(new Set(PAYS.map((p) => p.code)).size).toBe(13);
    expect(PAYS[2]?.code).toBe("CG");
  });
});
