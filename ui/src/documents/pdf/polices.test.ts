import { describe, expect, it } from "vitest";
import { choisirPolices } from "./polices";

describe("font family", () => {
  it.each([
    [
      "the delivered Roboto files",
      ["Roboto-Regular.ttf", "Roboto-Medium.ttf", "Roboto-Italic.ttf", "Roboto-MediumItalic.ttf"],
      "Roboto",
      ["Roboto-Regular.ttf", "Roboto-Medium.ttf", "Roboto-Italic.ttf", "Roboto-MediumItalic.ttf"],
    ],
    [
      "Inter regular and bold beside Roboto",
      ["Roboto-Regular.ttf", "Roboto-Medium.ttf", "Inter-Regular.ttf", "Inter-Bold.ttf"],
      "Inter",
      ["Inter-Regular.ttf", "Inter-Bold.ttf", "Inter-Regular.ttf", "Inter-Regular.ttf"],
    ],
    ["Roboto regular alone", ["Roboto-Regular.ttf"], "Roboto", Array(4).fill("Roboto-Regular.ttf")],
  ])("%s", (_cas, fichiers, famille, styles) => {
    const choix = choisirPolices(fichiers);
    expect(choix.famille).toBe(famille);
    const p = choix.polices[famille];
    expect([p.normal, p.bold, p.italics, p.bolditalics]).toEqual(styles);
  });
});
