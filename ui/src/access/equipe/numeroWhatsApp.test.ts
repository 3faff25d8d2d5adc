import { describe, expect, it } from "vitest";
import { numeroWhatsApp } from "./numeroWhatsApp";

describe("WhatsApp number of a collaborator", () => {
  it.each([
    ["+242 ", ""],
    ["+237", ""],
    [" +1 ", ""],
    ["+", ""],
    ["", ""],
    ["  ", ""],
    ["+242 06 123 45 67 ", "+242 06 123 45 67"],
    ["06 123 45 67", "06 123 45 67"],
    ["+33 (0)6-12.34.56.78", "+33 (0)6-12.34.56.78"],
  ])("%j reads as %j", (saisi, attendu) => {
    expect(numeroWhatsApp(saisi)).toBe(attendu);
  });
});
