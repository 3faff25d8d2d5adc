// Paramètres › Identité: another country proposes its capital as the signing city, as the first
// start does, but a city the owner typed stays.
import { expect, test } from "@playwright/test";
import { creerProprietaire } from "./module-outils";

test.use({ viewport: { width: 1280, height: 800 } });

test("changing the country proposes its capital unless the owner typed a city", async ({ page }) => {
  await creerProprietaire(page);
  await page.getByRole("button", { name: "Paramètres" }).first().click();
  await page.getByRole("tab", { name: /Identité/ }).click();
  const pays = page.getByLabel("Pays & devise");
  const ville = page.getByLabel("Ville signature");
  await expect(ville).toHaveValue("Brazzaville");

  await pays.selectOption({ label: "Sénégal (+221 — FCFA)" });
  await expect(ville).toHaveValue("Dakar");

  await ville.click();
  await page.keyboard.press("ControlOrMeta+a");
  await page.keyboard.type("Thiès");
  await pays.selectOption({ label: "Gabon (+241 — FCFA)" });
  await expect(ville).toHaveValue("Thiès");
});
