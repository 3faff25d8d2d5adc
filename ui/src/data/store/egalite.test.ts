import { describe, expect, it } from "vitest";
import { egalProfond } from "./egalite";

describe("egalProfond", () => {
  it.each<[unknown, unknown, boolean]>([
    [1, 1, true],
    [Number.NaN, Number.NaN, true],
    ["a", "b", false],
    [{ a: [1, { b: "x" }] }, { a: [1, { b: "x" }] }, true],
    [{ a: [1, { b: "x" }] }, { a: [1, { b: "y" }] }, false],
    [{ a: 1 }, { a: 1, b: undefined }, false],
    [{ a: undefined }, { b: undefined }, false],
    [[1, 2], [1, 2, 3], false],
    [new Date(5), new Date(5), true],
    [new Date(5), new Date(6), false],
    [{}, [], false],
    [null, {}, false],
  ])("%j ≟ %j → %s", (a, b, attendu) => {
    expect(egalProfond(a, b)).toBe(attendu);
  });

  it("compare une clé __proto__ propre comme une autre", () => {
    const a = JSON.parse('{"__proto__": {"x": 1}, "n": 2}') as unknown;
    expect(egalProfond(a, JSON.parse('{"__proto__": {"x": 1}, "n": 2}'))).toBe(true);
    expect(egalProfond(a, JSON.parse('{"__proto__": {"x": 2}, "n": 2}'))).toBe(false);
    expect(egalProfond(a, { n: 2, y: 1 })).toBe(false);
  });
});
