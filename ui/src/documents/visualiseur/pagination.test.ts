import { describe, expect, it } from "vitest";
import { PROFIL_STRUCTURE_DEFAUT } from "../../data";
import type { ContenuDocument, Orientation } from "../types";
import { nombrePages, pageFeuille } from "./pagination";

function liste(n: number, extra: Partial<ContenuDocument> = {}): ContenuDocument {
  return {
    titre: "État",
    dateDocument: "01/02/2025",
    structure: PROFIL_STRUCTURE_DEFAUT,
    entetes: ["Code", "Montant"],
    lignes: Array.from({ length: n }, (_, i) => [`R${i + 1}`, String(i)]),
    lignesTotaux: [["TOTAL", "x"]],
    signable: true,
    ...extra,
  };
}

const section = { titre: "S", paragraphes: ["p"] };
const paire = { libelle: "L", valeur: "V", estMontant: false, pleineLargeur: false };

describe("viewer pages", () => {
  it.each<[string, ContenuDocument, Orientation, boolean, number[]]>([
    ["40 records in portrait", liste(40), "portrait", false, [18, 18, 4]],
    ["40 records in landscape", liste(40), "landscape", false, [12, 12, 12, 4]],
    ["exactly one page of rows", liste(18), "portrait", false, [18]],
    ["no rows at all", liste(0), "portrait", false, [0]],
    ["a table beside sections", liste(40, { sections: [section] }), "portrait", false, [40]],
    ["a table beside boxes", liste(30, { pairesFiche: [paire] }), "landscape", false, [30]],
    ["a certificate", liste(25), "portrait", true, [25]],
  ])("%s", (_, contenu, orientation, certificat, attendu) => {
    const total = nombrePages(contenu, orientation, certificat);
    const pages = Array.from({ length: total }, (_, i) => pageFeuille(contenu, orientation, i + 1, certificat));
    expect(pages.map((p) => p.lignes.length)).toEqual(attendu);
    expect(pages.map((p) => p.derniere)).toEqual(attendu.map((_, i) => i === attendu.length - 1));
    expect(pages.every((p) => p.total === attendu.length)).toBe(true);
  });

  it("numbers each row by its place in the whole body, where its cell layouts are", () => {
    const page = pageFeuille(liste(40), "portrait", 2, false);
    expect(page.lignes[0]).toEqual({ cellules: ["R19", "18"], index: 18 });
    expect(page.lignes.at(-1)?.index).toBe(35);
  });

  it.each([
    [0, 1],
    [-3, 1],
    [9, 3],
    [Number.NaN, 1],
  ])("page %s is brought within the document (%s)", (demande, attendu) => {
    expect(pageFeuille(liste(40), "portrait", demande, false).numero).toBe(attendu);
  });
});
