import { describe, expect, it } from "vitest";
import { tailleCadre, zoomAjuste, zoomPas, type MesuresScene, type ModeZoom } from "./zoom";

const portrait = { largeurFeuille: 794, hauteurMinFeuille: 1123, hauteurContenu: 900 };
const paysage = { largeurFeuille: 1123, hauteurMinFeuille: 794, hauteurContenu: 794 };
const scene = (largeurScene: number, hauteurScene: number, feuille = portrait, margeScene = 20): MesuresScene => ({
  largeurScene,
  hauteurScene,
  margeScene,
  ...feuille,
});

describe("fitted zoom", () => {
  it.each<[string, ModeZoom, MesuresScene, number, number]>([
    ["width never enlarges beyond 100 %", "largeur", scene(2400, 1400), 1, 1],
    ["width fits, rounded to 4 decimals", "largeur", scene(500, 900), 1, 0.6045],
    ["a tiny stage still counts 240 px", "largeur", scene(100, 100), 1, 0.3023],
    ["page takes the smaller of width and height", "page", scene(1000, 600), 1, 0.5165],
    ["page measures the content when taller than the sheet", "page", scene(1000, 600, { ...portrait, hauteurContenu: 2000 }), 1, 0.29],
    ["page never goes below 20 %", "page", scene(1000, 260, { ...portrait, hauteurContenu: 5000 }), 1, 0.2],
    ["landscape width", "largeur", scene(800, 600, paysage), 1, 0.6946],
    ["a phone's stage gives the sheet all but its own padding", "largeur", scene(390, 700, portrait, 8), 1, 0.4811],
    ["a change of 0.004 or less is not applied", "largeur", scene(500, 900), 0.6006, 0.6006],
    ["a larger change is applied", "largeur", scene(500, 900), 0.6, 0.6045],
    ["manual keeps its zoom", "manuel", scene(500, 900), 1.36, 1.36],
  ])("%s", (_, mode, mesures, courant, attendu) => {
    expect(zoomAjuste(mode, mesures, courant)).toBe(attendu);
  });
});

describe("manual steps", () => {
  it.each<[number, 1 | -1, number]>([
    [1, 1, 1.12],
    [0.2, 1, 0.32],
    [0.5, -1, 0.38],
    [0.3, -1, 0.2],
    [0.2, -1, 0.2],
    [1.95, 1, 2],
    [2, 1, 2],
  ])("%s by %s gives %s", (courant, sens, attendu) => {
    expect(zoomPas(courant, sens)).toBe(attendu);
  });
});

it("the frame is the scaled sheet, rounded up", () => {
  expect(tailleCadre(794, 1123, 0.6045)).toEqual({ largeur: 480, hauteur: 679 });
});
