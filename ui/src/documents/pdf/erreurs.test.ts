import { describe, expect, it } from "vitest";
import { messageErreurPdf } from "./erreurs";

describe("generator failures told in French", () => {
  it.each([
    [new TypeError("Failed to fetch dynamically imported module: http://127.0.0.1/assets/pdfmake-x.js"), "le générateur PDF n'a pas pu être chargé. Fermez l'aperçu puis réessayez."],
    [new TypeError("Importing a module script failed."), "le générateur PDF n'a pas pu être chargé. Fermez l'aperçu puis réessayez."],
    [new Error("Font 'Roboto' in style 'bold' is not defined in the font section of the document definition."), "les polices du document n'ont pas pu être chargées. Fermez l'aperçu puis réessayez."],
    [new Error("Unknown image format."), "une image du document n'a pas pu être intégrée. Importez-la de nouveau dans Paramètres, « Visuels A4 »."],
    [new Error("Incomplete or corrupt PNG file"), "une image du document n'a pas pu être intégrée. Importez-la de nouveau dans Paramètres, « Visuels A4 »."],
    [new Error("SOI not found"), "une image du document n'a pas pu être intégrée. Importez-la de nouveau dans Paramètres, « Visuels A4 »."],
    [new RangeError("Array buffer allocation failed"), "le document est trop volumineux pour être produit en une fois."],
    [new TypeError("Cannot read properties of null (reading 'length')"), "le document n'a pas pu être mis en page."],
    ["undefined is not an object", "le document n'a pas pu être mis en page."],
    [undefined, "le document n'a pas pu être mis en page."],
  ])("%s", (erreur, cause) => {
    expect(messageErreurPdf(erreur)).toBe(`Erreur export PDF : ${cause}`);
  });
});
