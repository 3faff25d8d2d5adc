import { execFileSync } from "node:child_process";
import { expect, test } from "@playwright/test";
import { creerProprietaire } from "./module-outils";

const MODULE = "Séances à l'unité, Boissons & Caisse";
const MENTION = "DOCUMENT D'ENTRAÎNEMENT — SANS VALEUR";

test("a practice sale's sheet says it is worthless on screen and in its PDF; a real one does not", async ({ page }) => {
  await creerProprietaire(page);
  await page.getByRole("button", { name: MODULE }).first().click();
  await page.getByRole("button", { name: "Ajouter Opération de caisse" }).click();
  await page.getByRole("button", { name: "S'entraîner sur ce formulaire" }).click();
  const bandeau = page.getByRole("status").filter({ hasText: "Mode formation — Données fictives isolées" });
  await expect(bandeau).toBeVisible();

  await page.getByRole("button", { name: "Ajouter Opération de caisse" }).click();
  await page.getByLabel("Rubrique").selectOption("Vente eau fraîche & Jus");
  for (const [champ, valeur] of [
    ["Client / Tiers", "Vente d'essai au comptoir"],
    ["Montant opération (FCFA)", "1500"],
  ]) {
    await page.getByLabel(champ).click();
    await page.keyboard.type(valeur);
  }
  await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
  await expect(page.getByText("1 élément", { exact: true })).toBeVisible();

  await page.getByRole("button", { name: "Ouvrir" }).first().click();
  await page.getByRole("button", { name: "Aperçu & PDF A4" }).click();
  const visualiseur = page.getByRole("dialog", { name: "Visualiseur PDF A4 : Opération de caisse" });
  await expect(visualiseur.getByText(MENTION)).toBeVisible();
  const telechargement = page.waitForEvent("download");
  await visualiseur.getByRole("button", { name: "Enregistrer PDF" }).click();
  const fichier = await telechargement;
  const texte = execFileSync("pdftotext", ["-raw", await fichier.path(), "-"], { encoding: "utf8" }).replace(/\s+/g, " ");
  expect(texte).toContain("Arrêté le présent document à la somme de :");
  expect(texte).toContain(MENTION);
  await page.keyboard.press("Escape");
  await expect(visualiseur).toHaveCount(0);

  await bandeau.getByRole("button", { name: "Revenir au mode opérationnel" }).click();
  await expect(bandeau).toHaveCount(0);
  await page.getByRole("button", { name: "Accueil" }).first().click();
  await page.getByRole("button", { name: "Charger des exemples (5 modules)" }).click();
  await page.getByRole("button", { name: MODULE }).first().click();
  await page.getByRole("button", { name: "Ouvrir" }).first().click();
  await page.getByRole("button", { name: "Aperçu & PDF A4" }).click();
  await expect(visualiseur.getByText("Arrêté le présent document à la somme de :")).toBeVisible();
  await expect(visualiseur.getByText(MENTION)).toHaveCount(0);
});
