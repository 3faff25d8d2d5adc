import { expect, test } from "@playwright/test";
import { creerProprietaire, entreesJournal } from "./module-outils";

const MODULE = "Adhérents & Abonnements mensuels";

test.use({ viewport: { width: 1280, height: 800 } });

test("the journal names the member created by keyboard, keeps the id in its data, and the list finds her by two words or her spaced number", async ({ page }) => {
  await creerProprietaire(page);
  await page.getByRole("button", { name: MODULE }).first().click();
  await page.getByRole("button", { name: "Ajouter Abonnement client" }).click();

  await page.getByLabel("Nom de l'adhérent").click();
  await page.keyboard.type("Mme Clarisse Mbemba");
  await page.getByLabel("Tél. WhatsApp").click();
  await page.keyboard.type("066123456");
  await page.getByLabel("Tarif formule (FCFA)").click();
  await page.keyboard.type("15000");
  await page.getByLabel("Montant payé (FCFA)").click();
  await page.keyboard.type("15000");
  await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
  await expect(page.getByText("Enregistrement créé avec succès.")).toBeVisible();

  const recherche = page.getByRole("searchbox", { name: `Rechercher dans ${MODULE}` });
  for (const texte of ["clar mb", "mbemba clarisse", "06 612 34 56", "+242 06 612 34 56"]) {
    await recherche.click();
    await page.keyboard.press("Control+A");
    await page.keyboard.type(texte);
    await expect(page.getByText("1 élément", { exact: true }), texte).toBeVisible();
  }
  await recherche.click();
  await page.keyboard.press("Control+A");
  await page.keyboard.type("clar ngoma");
  await expect(page.getByText("0 élément", { exact: true })).toBeVisible();

  const [creation] = await entreesJournal(page, "CREATION");
  expect(creation?.cible).toMatch(/^abonnes_salle_fitness:[0-9a-f-]{36}$/);

  await page.getByRole("button", { name: "Audit" }).click();
  const cible = page.getByRole("cell", { name: "Abonnements · Mme Clarisse Mbemba" });
  await expect(cible).toBeVisible();
  await expect(cible.locator("span")).toHaveAttribute("title", creation!.cible);
  await expect(page.getByRole("cell", { name: /abonnes_salle_fitness/ })).toHaveCount(0);
});
