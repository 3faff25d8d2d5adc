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
