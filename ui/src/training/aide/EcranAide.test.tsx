// @vitest-environment happy-dom
import { render } from "preact";
import { act } from "preact/test-utils";
import { describe, expect, it, vi } from "vitest";
import { CATALOGUE, PROFIL_STRUCTURE_DEFAUT } from "../../data";
import { EcranAPropos } from "../apropos/EcranAPropos";
import { EcranAide } from "./EcranAide";
import { racineDeTest } from "../../composants/racine-de-test";

const racine = racineDeTest();

const bouton = (nom: string) =>
  [...racine.querySelectorAll("button")].find((b) => (b.getAttribute("aria-label") ?? b.textContent?.trim()) === nom);
const cliquer = (nom: string) => act(async () => bouton(nom)!.click());
const titres = () => [...racine.querySelectorAll(".keldra-carte__titre")].map((t) => t.textContent);

async function monterAide(onOuvrirMisesAJour?: () => void) {
  const actions = { onOuvrirModule: vi.fn(), onOuvrirFormation: vi.fn() };
  await act(async () => render(<EcranAide structure={PROFIL_STRUCTURE_DEFAUT} {...actions} onOuvrirMisesAJour={onOuvrirMisesAJour} />, racine));
  return actions;
}

describe("help screen", () => {
  it("opens on getting started; a module's page opens that module", async () => {
    const actions = await monterAide(vi.fn());
    expect(titres()).toEqual([
      "Aide interactive hors ligne — KELDRA Gymora",
      "1Travail 100 % hors ligne et données locales",
      "2Mises à jour ponctuelles et journal des nouveautés",
      "3Sauvegardes chiffrées et sécurité",
    ]);
    expect(bouton("Prise en main")?.getAttribute("aria-pressed")).toBe("true");
    await cliquer("Caisse Gym");
    expect(titres()[1]).toBe(`Module : ${CATALOGUE[4]?.nom}`);
    await cliquer(`Ouvrir ${CATALOGUE[4]?.nom}`);
    expect(actions.onOuvrirModule).toHaveBeenCalledWith("module5");
    await cliquer("Ouvrir la Formation");
    expect(actions.onOuvrirFormation).toHaveBeenCalled();
  });

  it.each([
    ["main device", vi.fn(), true],
    ["collaborator device", undefined, false],
  ])("on a %s the updates button is %s", async (_, onMaj, present) => {
    await monterAide(onMaj);
    expect(bouton("Ouvrir Mises à jour & Nouveautés") !== undefined).toBe(present);
    render(null, racine);
    await act(async () => render(<EcranAPropos onOuvrirMisesAJour={onMaj} />, racine));
    expect(bouton("Mises à jour & Nouveautés") !== undefined).toBe(present);
    expect(racine.textContent).toContain("Version publique 2.1.0");
  });

  it("the guide keeps the orientation last chosen while the screen stays open", async () => {
    await monterAide();
    await cliquer("Guide PDF / Imprimer");
    expect(racine.querySelector(".kf-titre")?.textContent).toBe("Guide d'utilisation hors ligne — KELDRA Gymora");
    expect(racine.querySelector(".keldra-feuille--portrait")).not.toBeNull();
    await cliquer("Paysage");
    expect(racine.querySelector(".keldra-feuille--landscape")).not.toBeNull();
    await cliquer("Fermer le visualiseur documentaire");
    expect(racine.querySelector(".keldra-feuille")).toBeNull();
    await cliquer("Guide PDF / Imprimer");
    expect(racine.querySelector(".keldra-feuille--landscape")).not.toBeNull();
  });
});
