import { expect, test } from "@playwright/test";
import { creerProprietaire } from "./module-outils";

const MODULE = "Adhérents & Abonnements mensuels";

test("a record's A4 sheet shows its amounts and saves as a PDF", async ({ page }) => {
  await creerProprietaire(page);
  await page.getByRole("button", { name: MODULE }).first().click();
  await expect(page.getByRole("heading", { name: MODULE })).toBeVisible();

  await page.getByRole("button", { name: "Ajouter Abonnement client" }).click();
  await page.getByLabel("Nom de l'adhérent").fill("Mme Clarisse Mboungou");
  await page.getByLabel("Tarif formule (FCFA)").fill("15000");
  await page.getByLabel("Montant payé (FCFA)").fill("15000");
  await page.getByLabel("Tél. WhatsApp").fill("06 555 12 34");
  await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
  await expect(page.getByText("1 élément", { exact: true })).toBeVisible();

  await page.getByRole("row").filter({ hasText: "Mme Clarisse Mboungou" }).getByRole("button", { name: "Ouvrir" }).click();
  await page.getByRole("button", { name: "Aperçu & PDF A4" }).click();
  const visualiseur = page.getByRole("dialog", { name: "Visualiseur PDF A4 : Abonnement client" });
  await expect(visualiseur).toBeVisible();
  // A subscription is not a payment document: its sheet carries the amounts, without a sum in words.
  await expect(visualiseur.getByText("15\u00A0000 FCFA").first()).toBeVisible();
  await expect(visualiseur.getByText("Arrêté le présent document à la somme de :")).toHaveCount(0);

  await visualiseur.getByRole("button", { name: "Enregistrer PDF" }).click();
  await expect(visualiseur.getByText(/^Fichier « module1-portrait-\d+\.pdf » téléchargé \(A4 Portrait\)\.$/)).toBeVisible({ timeout: 30_000 });
});

test("a cash-desk operation's A4 sheet states its amount in words", async ({ page }) => {
  await creerProprietaire(page);
  await page.getByRole("button", { name: "Charger des exemples (5 modules)" }).click();
  const caisse = "Séances à l'unité, Boissons & Caisse";
  await page.getByRole("button", { name: caisse }).first().click();
  await expect(page.getByRole("heading", { name: caisse })).toBeVisible();
  await page.getByRole("button", { name: "Ouvrir" }).first().click();
  await page.getByRole("button", { name: "Aperçu & PDF A4" }).click();
  const visualiseur = page.getByRole("dialog", { name: "Visualiseur PDF A4 : Opération de caisse" });
  await expect(visualiseur.getByText("Arrêté le présent document à la somme de :")).toBeVisible();
  await expect(visualiseur.getByText(/francs CFA\.$/)).toBeVisible();
});

test("a list's print page opens the print dialog from its hidden frame without error", async ({ page }) => {
  const erreurs: string[] = [];
  page.on("pageerror", (e) => erreurs.push(e.message));
  await creerProprietaire(page);
  await page.getByRole("button", { name: "Charger des exemples (5 modules)" }).click();
  const caisse = "Séances à l'unité, Boissons & Caisse";
  await page.getByRole("button", { name: caisse }).first().click();
  await page.getByRole("button", { name: "PDF / Imprimer la liste" }).click();
  const visualiseur = page.getByRole("dialog", { name: `Visualiseur PDF A4 : État — ${caisse}` });
  await visualiseur.getByRole("button", { name: "Imprimer" }).click();
  // The frame itself is hidden and lives about three seconds; its print page holds the whole list with its totals.
  const cadre = page.locator("iframe[sandbox]");
  await expect(cadre).toHaveCount(1);
  expect(await cadre.getAttribute("sandbox")).not.toContain("allow-scripts");
  const impression = page.frameLocator("iframe[sandbox]");
  await expect(impression.getByText("TOTAL (3)")).toHaveCount(1);
  await expect(impression.getByText("EXEMPLE · TIC-FIT-01")).toHaveCount(1);
  await expect(impression.getByText("dont 3 exemples")).toHaveCount(1);
  await expect(impression.getByText(/colonnes|A4 Paysage/)).toHaveCount(0);
  await expect(visualiseur.getByText("Boîte d'impression ouverte (A4 Paysage).", { exact: true })).toBeVisible();
  expect(erreurs).toEqual([]);
});
