// @vitest-environment happy-dom
import { render } from "preact";
import { act } from "preact/test-utils";
import { afterEach, beforeEach, expect, it, vi } from "vitest";
import { CLE_MARQUEUR, hacherSecret, nouveauSel } from "../../access";
import type { Store } from "../../data";
import { storeDeTest, valeur } from "../../data/store-de-test";
import { demandesDocument } from "../../documents";
import { creerApplication } from "./application";
import { Coquille } from "./Coquille";
import { magasinMemoire } from "./preferences/magasin-de-test";
import { racineDeTest } from "../../composants/racine-de-test";

const racine = racineDeTest();
beforeEach(() => {
  window.innerWidth = 1280;
});
afterEach(() => {
  demandesDocument.fermer();
});

// The screens and the documents load on first use, which takes a while in a cold test run.
const CHARGEMENT = { timeout: 10_000 };

async function proprietaire(store: Store) {
  const sel = nouveauSel();
  const pin_hash_hex = await hacherSecret("246810", sel);
  valeur(await store.enregistrerCompte({ id: "patron", identifiant: "patron", nom_affiche: "patron", nom_complet: "Patron", role: "proprietaire", sel_hex: sel, pin_hash_hex, actif: true, cree_le: "" }));
}

async function espace(avant: (store: Store) => Promise<unknown> = async () => undefined) {
  const { store } = await storeDeTest();
  await proprietaire(store);
  await avant(store);
  const application = creerApplication({
    ouvrirStore: async () => ({ ok: true, valeur: store }),
    preferences: magasinMemoire(),
    session: magasinMemoire({ [CLE_MARQUEUR]: "patron" }),
    fenetre: window,
  });
  await application.demarrer();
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
  expect((await application.acces.deverrouiller("patron", "246810")).ok).toBe(true);
  await act(async () => undefined);
  expect(visualiseur()).toBeNull();
});
