// @vitest-environment happy-dom
import { render } from "preact";
import { act } from "preact/test-utils";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { Store } from "../../../data";
import { storeDeTest, valeur } from "../../../data/store-de-test";
import { fileConflits } from "../../../safety/conflits";
import { Coquille } from "../Coquille";
import { ContexteApplication } from "../contexte";
import { racineDeTest } from "../../../composants/racine-de-test";
import { EVENEMENTS_RETOUR } from "../../../composants";
import { applicationProprietaire } from "../application-de-test";

const TABLE = "abonnes_salle_fitness";
const racine = racineDeTest();
beforeEach(() => {
  window.innerWidth = 1280;
});
afterEach(() => {
  fileConflits.vider();
});

async function ouvrirParametres(store: Store) {
  const application = await applicationProprietaire(store, { nomComplet: "patron" });
  await act(async () => {
    render(
      <ContexteApplication.Provider value={application}>
        <Coquille application={application} />
      </ContexteApplication.Provider>,
      racine,
    );
  });
  await act(async () => application.navigation.allerA("parametres"));
  return application;
}

async function boutonImporter() {
  // The settings screen loads on first use.
  return vi.waitFor(
    () => {
      const trouve = [...racine.querySelectorAll("button")].find((b) => b.textContent === "Importer paquet sync (.json)");
      if (!trouve) throw new Error("écran des paramètres pas encore chargé");
      return trouve;
    },
    { timeout: 15000 },
  );
}

async function choisirFichier(choix: HTMLInputElement, contenu: string) {
  Object.defineProperty(choix, "files", { configurable: true, value: [new File([contenu], "sync-fit-1.json", { type: "application/json" })] });
  await act(async () => {
    choix.dispatchEvent(new Event("change", { bubbles: true }));
  });
}

const fiche = (nom: string) => ({ id: "a1", op_uuid: `op-${nom}`, version_enregistrement: 2, cree_le: "", modifie_le: "", nom_client: nom });

describe("carte des paquets de synchronisation", () => {
  it("importe un paquet, ouvre le conflit, et le retour le reporte sans quitter l'écran", async () => {
    const { store } = await storeDeTest();
    valeur(await store.synchronisation.stockerRecus(TABLE, [fiche("Local")]));
    const application = await ouvrirParametres(store);
    const choix = (await boutonImporter()).parentElement!.querySelector<HTMLInputElement>('input[type="file"]')!;
    expect(choix.accept).toBe("application/json");

    await choisirFichier(choix, JSON.stringify({ tables: { [TABLE]: [fiche("Distant"), { ...fiche("Nouveau"), id: "a2" }] } }));
    await vi.waitFor(() => expect(racine.querySelector('[aria-label="Résolution de conflit de synchronisation"]')).not.toBeNull());
    expect(application.messageParametres.value).toBe("Synchronisation : 1 ajouté(s), 0 mis à jour, 0 supprimé(s), 1 conflit(s) à arbitrer.");
    expect(choix.value).toBe("");

    await act(async () => {
      window.dispatchEvent(new PopStateEvent("popstate"));
    });
    expect(racine.querySelector('[aria-label="Résolution de conflit de synchronisation"]')).toBeNull();
    expect(fileConflits.conflits.value).toEqual([]);
    expect(application.navigation.ecran.value).toBe("parametres");
    expect(valeur(await store.lireEnregistrement(TABLE, "a1"))?.nom_client).toBe("Local");
  });

  it("demande avant d'importer le paquet d'une autre structure : Annuler ou le retour n'écrivent rien, Importer importe", async () => {
    const { store } = await storeDeTest();
    const application = await ouvrirParametres(store);
    const choix = (await boutonImporter()).parentElement!.querySelector<HTMLInputElement>('input[type="file"]')!;
    const paquet = JSON.stringify({ organisme: "Salle Atlas", tables: { [TABLE]: [fiche("Atlas")] } });
    const question = () => racine.querySelector<HTMLElement>('[role="alertdialog"]');
    const bouton = (texte: string) => [...question()!.querySelectorAll("button")].find((b) => b.textContent === texte)!;

    await choisirFichier(choix, paquet);
    await vi.waitFor(() => expect(question()).not.toBeNull());
    expect(question()!.textContent).toContain("Ce paquet vient de « Salle Atlas ». Importer quand même ?");
    await act(async () => bouton("Annuler").click());
    await vi.waitFor(() => expect(application.messageParametres.value).toBe("Import du paquet annulé : aucune fiche n'a été modifiée."));
    expect(question()).toBeNull();
    expect(valeur(await store.lireTable(TABLE))).toEqual([]);

    await choisirFichier(choix, paquet);
    await vi.waitFor(() => expect(question()).not.toBeNull());
    application.definirMessageParametres("");
    // The shell's back action reaches the card as this event; cancelled, the screen stays.
    let retourConsomme = false;
    await act(async () => {
      retourConsomme = !window.dispatchEvent(new Event(EVENEMENTS_RETOUR.module, { cancelable: true }));
    });
    expect(retourConsomme).toBe(true);
    await vi.waitFor(() => expect(application.messageParametres.value).toBe("Import du paquet annulé : aucune fiche n'a été modifiée."));
    expect(question()).toBeNull();
    expect(valeur(await store.lireTable(TABLE))).toEqual([]);

    await choisirFichier(choix, paquet);
    await vi.waitFor(() => expect(question()).not.toBeNull());
    await act(async () => bouton("Importer").click());
    await vi.waitFor(() => expect(application.messageParametres.value).toBe("Synchronisation : 1 ajouté(s), 0 mis à jour, 0 supprimé(s), 0 conflit(s) à arbitrer."));
    expect(valeur(await store.lireEnregistrement(TABLE, "a1"))?.nom_client).toBe("Atlas");
  });
});
