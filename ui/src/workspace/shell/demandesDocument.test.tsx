// @vitest-environment happy-dom
import { render } from "preact";
import { act } from "preact/test-utils";
import { afterEach, beforeEach, expect, it, vi } from "vitest";
import type { Store } from "../../data";
import { storeDeTest } from "../../data/store-de-test";
import { demandesDocument } from "../../documents";
import { Coquille } from "./Coquille";
import { racineDeTest } from "../../composants/racine-de-test";
import { applicationProprietaire, PIN_PROPRIETAIRE } from "./application-de-test";

const racine = racineDeTest();
beforeEach(() => {
  window.innerWidth = 1280;
});
afterEach(() => {
  demandesDocument.fermer();
});

// The screens and the documents load on first use, which takes a while in a cold test run.
const CHARGEMENT = { timeout: 10_000 };

async function espace(avant: (store: Store) => Promise<unknown> = async () => undefined) {
  const { store } = await storeDeTest();
  await avant(store);
  const application = await applicationProprietaire(store);
  await act(async () => render(<Coquille application={application} />, racine));
  return application;
}

const bouton = (nom: string) => [...racine.querySelectorAll("button")].find((b) => b.textContent?.trim() === nom) as HTMLButtonElement | undefined;
const visualiseur = () => racine.querySelector('[role="dialog"][aria-label^="Visualiseur PDF A4"]');

it("the journal's preview opens in landscape above the screen and back closes it there", async () => {
  const application = await espace((store) => store.append("patron", "CONNEXION", "patron", ""));
  await act(async () => application.navigation.allerA("journal"));
  await vi.waitFor(() => expect(bouton("Aperçu & PDF A4")?.disabled).toBe(false), CHARGEMENT);
  expect(bouton("Imprimer")?.disabled).toBe(false);

  await act(async () => bouton("Aperçu & PDF A4")?.click());
  await vi.waitFor(() => expect(visualiseur()?.getAttribute("aria-label")).toBe("Visualiseur PDF A4 : Journal d'audit chaîné SHA-256"), CHARGEMENT);
  expect(racine.querySelector(".keldra-feuille--landscape")).not.toBeNull();

  await act(async () => void window.dispatchEvent(new Event("keldra-back")));
  expect(visualiseur()).toBeNull();
  expect(application.navigation.ecran.value).toBe("journal");
});

it("the journal's document buttons wait for an entry", async () => {
  const application = await espace();
  await act(async () => application.navigation.allerA("journal"));
  await vi.waitFor(() => expect(racine.textContent).toContain("Aucune opération enregistrée"), CHARGEMENT);
  expect(bouton("Aperçu & PDF A4")?.disabled).toBe(true);
  expect(bouton("Imprimer")?.disabled).toBe(true);
});

it("the dashboard opens the summary report, and a lock takes it away", async () => {
  const application = await espace();
  await act(async () => bouton("Rapport PDF / Imprimer la synthèse")?.click());
  await vi.waitFor(() => expect(visualiseur()?.getAttribute("aria-label")).toBe("Visualiseur PDF A4 : Rapport de synthèse — Mon Entreprise"), CHARGEMENT);
  expect(racine.querySelector(".keldra-feuille--portrait")).not.toBeNull();

  await act(async () => application.verrouillerManuellement());
  expect(visualiseur()).toBeNull();
  expect((await application.acces.deverrouiller("patron", PIN_PROPRIETAIRE)).ok).toBe(true);
  await act(async () => undefined);
  expect(visualiseur()).toBeNull();
});
