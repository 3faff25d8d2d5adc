import { readFile } from "node:fs/promises";
import { expect, test } from "@playwright/test";
import { creerProprietaire, entreesJournal } from "./module-outils";

const MODULE = "Adhérents & Abonnements mensuels";

test("a module's CSV export, imported back, doubles its list with one journal entry per new record", async ({ page }) => {
  await creerProprietaire(page);
  await page.getByRole("button", { name: "Charger des exemples (5 modules)" }).click();
  await page.getByRole("button", { name: MODULE }).first().click();
  await expect(page.getByText("3 éléments dont 3 exemples")).toBeVisible();

  const telechargement = page.waitForEvent("download");
  await page.getByRole("button", { name: "CSV", exact: true }).click();
  const fichier = await telechargement;
  expect(fichier.suggestedFilename()).toMatch(/^module1-\d{2}-\d{2}-\d{4}\.csv$/);
  await expect(page.getByText(/^3 ligne\(s\) CSV exportée\(s\)\. Fichier « module1-.+\.csv » téléchargé\.$/)).toBeVisible();
  const contenu = await readFile(await fichier.path());
  const texte = contenu.toString("utf8");
  expect(texte.startsWith("\uFEFFN° carte abonné;Date début;")).toBe(true);
  expect(texte.split("\r\n")).toHaveLength(4);
  const creationsAvant = (await entreesJournal(page, "CREATION")).length;

  await page.getByLabel("Fichier CSV à importer").setInputFiles({ name: fichier.suggestedFilename(), mimeType: "text/csv", buffer: contenu });
  await expect(page.getByText("3 ligne(s) importée(s) depuis le fichier CSV.")).toBeVisible();
  await expect(page.getByText("6 éléments dont 3 exemples", { exact: true })).toBeVisible();
  await expect(page.getByRole("row").filter({ hasText: "FIT-ABO-002" })).toHaveCount(2);
  expect((await entreesJournal(page, "CREATION")).length).toBe(creationsAvant + 3);
});
