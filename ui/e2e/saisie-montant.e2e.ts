import { expect, test } from "@playwright/test";
import { creerProprietaire, lignesStockees } from "./module-outils";

const MODULE = "Adhérents & Abonnements mensuels";
const ESPACE = "\u00A0";

test("an amount typed with grouped thousands and a decimal comma is stored as that amount", async ({ page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  await creerProprietaire(page);
  await page.getByRole("button", { name: MODULE }).first().click();
  await page.getByRole("button", { name: "Ajouter Abonnement client" }).click();

  await page.getByLabel("Nom de l'adhérent").fill("Mme Clarisse Mboungou");
  await page.getByLabel("Tél. WhatsApp").fill("06 555 12 34");
  await page.getByLabel("Tarif formule (FCFA)").fill("15000");
  await page.getByLabel("Montant payé (FCFA)").fill("15 000,00");
  await expect(page.getByText(`= 15${ESPACE}000 FCFA`)).toBeVisible();
  await expect(page.getByLabel("Reste à solder (FCFA)")).toHaveValue("0 FCFA");

  await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
  await expect(page.getByText("Enregistrement créé avec succès.")).toBeVisible();
  const [abonne] = await lignesStockees(page, "abonnes_salle_fitness");
  expect(abonne).toMatchObject({ nom_client: "Mme Clarisse Mboungou", montant_verse: 15000, reste_a_payer: 0 });
});
