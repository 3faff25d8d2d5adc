// @vitest-environment happy-dom
import { render } from "preact";
import { describe, expect, it } from "vitest";
import { racineDeTest } from "../../composants/racine-de-test";
import { PROFIL_STRUCTURE_DEFAUT } from "../../data";
import type { ContenuDocument } from "../types";
import { Feuille } from "./Feuille";
import { pageFeuille } from "./pagination";

const racine = racineDeTest();

function liste(entrainement: boolean): ContenuDocument {
  return {
    titre: "État — Abonnements",
    dateDocument: "05/03/2025",
    structure: PROFIL_STRUCTURE_DEFAUT,
    entetes: ["Code", "Montant"],
    lignes: Array.from({ length: 40 }, (_, i) => [`ABO-${i + 1}`, "15 000 FCFA"]),
    signable: true,
    orientation: "portrait",
    ...(entrainement ? { entrainement } : {}),
  };
}

describe("the sheet of a practice document", () => {
  it.each([
    [true, ["DOCUMENT D'ENTRAÎNEMENT — SANS VALEUR"]],
    [false, []],
  ])("practice %s: the mark on every page", (entrainement, marques) => {
    const contenu = liste(entrainement);
    for (const numero of [1, 2, 3]) {
      const page = pageFeuille(contenu, "portrait", numero, false);
      render(<Feuille contenu={contenu} orientation="portrait" page={page} zoom={1} />, racine);
      expect([...racine.querySelectorAll(".kf-filigrane")].map((marque) => marque.textContent), `page ${numero}`).toEqual(marques);
    }
  });
});

describe("the sheet shows the paper, not its layout", () => {
  it.each(["portrait", "landscape"] as const)("a %s list without a subtitle reads no format nor column count", (orientation) => {
    const contenu = { ...liste(false), orientation };
    render(<Feuille contenu={contenu} orientation={orientation} page={pageFeuille(contenu, orientation, 1, false)} zoom={1} />, racine);
    expect(racine.querySelector(".kf-sous-titre")).toBeNull();
    expect(racine.textContent).not.toMatch(/Format|colonnes|A4|× 2|× 1/);
    expect(racine.querySelector(".kf-pied")?.textContent).toMatch(/Page 1 sur \d+$/);
  });
});
