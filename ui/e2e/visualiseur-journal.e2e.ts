import { expect, test } from "@playwright/test";
import { creerProprietaire } from "./module-outils";

test("journal preview: the viewer opens on the journal document, saves its PDF in the browser and closes on Escape", async ({ page }) => {
  await creerProprietaire(page);
  await page.getByRole("button", { name: "Audit" }).click();
  await expect(page.getByRole("cell", { name: "INITIALISATION" })).toBeVisible();

  await page.getByRole("button", { name: "Aperçu & PDF A4" }).click();
  const visualiseur = page.getByRole("dialog", { name: "Visualiseur PDF A4 : Journal d'audit chaîné SHA-256" });
  await expect(visualiseur).toBeVisible();
  await expect(visualiseur.locator(".kf-pied").getByText("Page 1 sur 1", { exact: true })).toBeVisible();

  const telechargement = page.waitForEvent("download");
  await visualiseur.getByRole("button", { name: "Enregistrer PDF" }).click();
  await expect(visualiseur.getByText("Fichier « Journal-Audit-SHA256-fit-landscape.pdf » téléchargé.")).toBeVisible({ timeout: 30_000 });
  expect((await telechargement).suggestedFilename()).toBe("Journal-Audit-SHA256-fit-landscape.pdf");

  await page.keyboard.press("Escape");
  await expect(visualiseur).toHaveCount(0);
  await expect(page.getByRole("heading", { name: "Audit", exact: true })).toBeVisible();
});
