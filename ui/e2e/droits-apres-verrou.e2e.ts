import { expect, test, type Page } from "@playwright/test";
import { hacherSecret, nouveauSel } from "../src/access/comptes/hachage";
import { creerProprietaire, entreesJournal } from "./module-outils";

const PIN_LECTEUR = "135790";

/** Stores a reader account as the application stores accounts, without reloading the page. */
async function ajouterLecteur(page: Page, identifiant: string, pin: string): Promise<void> {
  const sel = nouveauSel();
  const compte = {
    id: `id-${identifiant}`,
    identifiant,
    nom_affiche: identifiant,
    nom_complet: "Lecteur de contrôle",
    role: "lecteur",
    sel_hex: sel,
    pin_hash_hex: await hacherSecret(pin, sel),
    actif: true,
    cree_le: new Date().toISOString(),
  };
  await page.evaluate(
    (nouveau) =>
      new Promise<void>((resoudre, rejeter) => {
        const ouverture = indexedDB.open("keldra_com_keldra_gymora");
        ouverture.onerror = () => rejeter(ouverture.error);
        ouverture.onsuccess = () => {
          const base = ouverture.result;
          const tx = base.transaction("comptes", "readwrite");
          tx.objectStore("comptes").put(nouveau);
          tx.oncomplete = () => {
            base.close();
            resoudre();
          };
          tx.onerror = () => rejeter(tx.error);
        };
      }),
    compte,
  );
}

test("a reader who unlocks after the owner cannot go back to the owner's settings", async ({ page }) => {
  await creerProprietaire(page);
  await page.getByRole("button", { name: "Paramètres", exact: true }).click();
  await expect(page.getByRole("button", { name: "Générer des exemples" })).toBeVisible();
  await page.getByRole("button", { name: "Aide", exact: true }).click();
  await expect(page.getByRole("heading", { name: "Aide interactive" })).toBeVisible();

  // Added while the page runs: the unlock screen must find it without a reload.
  await ajouterLecteur(page, "lecteur", PIN_LECTEUR);
  await page.getByRole("button", { name: "Verrouiller la session" }).click();
  await page.getByLabel("Compte *").selectOption("lecteur");
  await page.getByLabel("Code PIN (6 chiffres) *").fill(PIN_LECTEUR);
  await page.getByRole("button", { name: "Déverrouiller l'application" }).click();
  const tableauDeBord = page.getByRole("heading", { name: "Accueil — Mon Entreprise" });
  await expect(tableauDeBord).toBeVisible();
  await expect(page.getByText("Session : Lecteur de contrôle (Lecteur)", { exact: false })).toBeVisible();

  await page.goBack();
  await expect(tableauDeBord).toBeVisible();
  await page.goBack();
  await expect(tableauDeBord).toBeVisible();
  await expect(page.getByRole("heading", { name: "Paramètres" })).toHaveCount(0);
  await expect(page.getByRole("button", { name: "Générer des exemples" })).toHaveCount(0);
  await expect(page.getByRole("button", { name: "Effacer les exemples" })).toHaveCount(0);
  expect(await entreesJournal(page, "GENERATION_EXEMPLES")).toEqual([]);
  expect(await entreesJournal(page, "EFFACEMENT_EXEMPLES")).toEqual([]);
});
