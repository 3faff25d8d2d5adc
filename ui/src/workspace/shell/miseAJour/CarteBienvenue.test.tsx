// @vitest-environment happy-dom
import { render } from "preact";
import { act } from "preact/test-utils";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { storeDeTest } from "../../../data/store-de-test";
import { Coquille } from "../Coquille";
import { magasinMemoire } from "../preferences/magasin-de-test";
import { racineDeTest } from "../../../composants/racine-de-test";
import { applicationProprietaire } from "../application-de-test";

const JOUR_MS = 24 * 60 * 60 * 1000;

const racine = racineDeTest();
beforeEach(() => {
  window.innerWidth = 1280;
});

const bouton = (nom: string) => [...racine.querySelectorAll("button")].find((b) => b.textContent?.trim() === nom);

describe("update signals in the workspace", () => {
  it("welcomes the new version with the reminder dot on the update entries, and the card leads to the update screen once", async () => {
    const { store } = await storeDeTest();
    const preferences = magasinMemoire({
      "keldra-last-seen-app-version": "2.0.3",
      "keldra-update-anchor-init-ms": String(Date.now() - 31 * JOUR_MS),
    });
    const application = await applicationProprietaire(store, { preferences });
    await act(async () => render(<Coquille application={application} />, racine));

    expect(racine.querySelector("h2")?.textContent).toBe("Version 2.1.0 installée");
    const entree = bouton("Mises à jour");
    expect(entree?.querySelector(".keldra-point-maj")?.getAttribute("title")).toBe("Pensez à vérifier les mises à jour si vous le souhaitez");

    await act(async () => bouton("Lire le journal des mises à jour")?.click());
    await vi.waitFor(() => expect(racine.querySelector("h1")?.textContent).toBe("Mises à jour & Nouveautés"));
    expect(racine.textContent).toContain("Journal des nouveautés (consultable sans Internet)");
    expect(preferences.contenu.has("keldra-post-update-welcome-version")).toBe(false);
    expect(preferences.contenu.get("keldra-last-seen-app-version")).toBe("2.1.0");
  });
});
