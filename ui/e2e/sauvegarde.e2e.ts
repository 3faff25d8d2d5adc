import { readFile } from "node:fs/promises";
import { expect, test, type Page } from "@playwright/test";
import { creerProprietaire, entreesJournal } from "./module-outils";

const MODULE = "Adhérents & Abonnements mensuels";
const PHRASE = "cadenas du soir";

async function ouvrirParametres(page: Page) {
  await page.getByRole("button", { name: "Paramètres", exact: true }).click();
  await expect(page.getByRole("heading", { name: "Paramètres" })).toBeVisible();
}

test("backup: exported as a download, restored after a wrong then the right passphrase, a record added since is gone", async ({ page }) => {
  await creerProprietaire(page);
  await page.getByRole("button", { name: "Charger des exemples (5 modules)" }).click();
  await ouvrirParametres(page);

  await page.getByRole("button", { name: "Exporter sauvegarde AES-256-GCM" }).click();
  const exportation = page.getByRole("dialog", { name: "Sauvegarde chiffrée AES-256-GCM" });
  await expect(exportation.getByRole("heading", { name: "Exporter une sauvegarde chiffrée" })).toBeVisible();
  await exportation.getByLabel("Phrase secrète *").fill("12345");
  await exportation.getByRole("button", { name: "Chiffrer et enregistrer" }).click();
  await expect(exportation.getByText("La phrase secrète doit contenir au moins 6 caractères.")).toBeVisible();
  await exportation.getByLabel("Phrase secrète *").fill(PHRASE);
  const telechargement = page.waitForEvent("download");
  await exportation.getByRole("button", { name: "Chiffrer et enregistrer" }).click();
  const fichier = await telechargement;
  expect(fichier.suggestedFilename()).toMatch(/^fit-sauvegarde-\d+\.keldra\.json$/);
  await expect(exportation).toHaveCount(0);
  await expect(page.getByText(/^Sauvegarde chiffrée AES-256-GCM créée\. Fichier « fit-sauvegarde-\d+\.keldra\.json » téléchargé\.$/)).toBeVisible();
  // Kept under the name it was offered with, as the user's Documents folder would hold it.
  const chemin = test.info().outputPath(fichier.suggestedFilename());
  await fichier.saveAs(chemin);
  const enveloppe = JSON.parse(await readFile(chemin, "utf8"));
  expect(Object.keys(enveloppe)).toEqual(["version", "algorithme", "kdf", "iterations", "sel", "iv", "donnees"]);

  // A record added after the backup.
  await page.getByRole("button", { name: MODULE }).first().click();
  await page.getByRole("button", { name: "Ajouter Abonnement client" }).click();
  await page.getByLabel("Nom de l'adhérent").fill("Mme Après Sauvegarde");
  await page.getByLabel("Tél. WhatsApp").fill("06 555 12 34");
  await page.getByLabel("Tarif formule (FCFA)").fill("15000");
  await page.getByLabel("Montant payé (FCFA)").fill("15000");
  await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
  await expect(page.getByText("4 éléments dont 3 exemples", { exact: true })).toBeVisible();

  await ouvrirParametres(page);
  const choix = page.waitForEvent("filechooser");
  await page.getByRole("button", { name: "Restaurer sauvegarde" }).click();
  await (await choix).setFiles(chemin);
  const restauration = page.getByRole("dialog", { name: "Sauvegarde chiffrée AES-256-GCM" });
  await expect(restauration.getByRole("heading", { name: "Restaurer une sauvegarde chiffrée" })).toBeVisible();
  await expect(restauration.getByText(/^Sauvegarde du \d{2}\/\d{2}\/\d{4} — les fiches saisies depuis seront remplacées\.$/)).toBeVisible();
  await restauration.getByLabel("Phrase secrète *").fill("pas la bonne phrase");
  await restauration.getByRole("button", { name: "Déchiffrer et restaurer" }).click();
  await expect(restauration.getByText("Phrase secrète incorrecte ou fichier de sauvegarde invalide.")).toBeVisible({ timeout: 30_000 });
  await expect(restauration.getByLabel("Phrase secrète *")).toHaveValue("pas la bonne phrase");

  await restauration.getByLabel("Phrase secrète *").fill(PHRASE);
  await restauration.getByRole("button", { name: "Déchiffrer et restaurer" }).click();
  await expect(restauration).toHaveCount(0, { timeout: 30_000 });
  await expect(page.getByText("Sauvegarde restaurée : 5 module(s), 15 fiche(s).")).toBeVisible();
  expect(await entreesJournal(page, "RESTAURATION_SAUVEGARDE")).toEqual([{ cible: "base_locale", details: "tables=5;lignes=15" }]);

  await page.getByRole("button", { name: MODULE }).first().click();
  await expect(page.getByText("3 éléments dont 3 exemples")).toBeVisible();
  await expect(page.getByText("Mme Après Sauvegarde")).toHaveCount(0);
});
