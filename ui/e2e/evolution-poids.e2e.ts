import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { expect, test, type Page } from "@playwright/test";
import { creerProprietaire } from "./module-outils";

const PROGRAMMES = "Programmes & Suivi physique clients";

async function remplacer(page: Page, libelle: string, texte: string) {
  await page.getByRole("textbox", { name: libelle, exact: true }).click();
  await page.keyboard.press("Control+A");
  await page.keyboard.type(texte);
}

async function pesee(page: Page, date: string, poids: string) {
  await page.getByRole("button", { name: "Ajouter Programme sportif" }).click();
  await remplacer(page, "Date pesée/bilan", date);
  await remplacer(page, "Adhérent suivi", "M. Ngoma");
  await page.getByLabel("Objectif visé").selectOption("Perte de poids & Cardio");
  await remplacer(page, "Coach référent", "Coach Ange");
  await remplacer(page, "Poids mesuré (kg)", poids);
  await remplacer(page, "Séances / semaine", "3");
  await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
  await expect(page.getByText("Enregistrement créé avec succès.")).toBeVisible();
}

test("a member's weigh-ins, one typed with a decimal, draw their progress in the record view at every width and in the PDF", async ({ page }) => {
  const dossier = mkdtempSync(join(tmpdir(), "keldra-evolution-e2e-"));
  try {
    await page.setViewportSize({ width: 1280, height: 800 });
    await creerProprietaire(page);
    await page.getByRole("button", { name: PROGRAMMES }).first().click();
    await pesee(page, "30/11/2026", "76");
    await pesee(page, "02/09/2026", "80");
    await pesee(page, "01/10/2026", "78,5");

    await page.getByRole("row").filter({ hasText: "30/11/2026" }).getByRole("button", { name: "Ouvrir" }).click();
    const evolution = page.getByRole("region", { name: "Évolution du poids" });
    await expect(evolution.getByRole("img", { name: "Évolution du poids" })).toBeVisible();
    await expect(evolution.locator("circle")).toHaveCount(3);
    await expect(evolution).toContainText("De 80 kg le 02/09/2026 à 76 kg le 30/11/2026 · −4 kg depuis le 02/09");
    await expect(evolution).toContainText("Objectif : baisse");
    await expect(page.locator(".keldra-module-fiche__item").filter({ hasText: "Poids mesuré (kg)" })).toContainText("76");

    for (const largeur of [390, 800, 1280]) {
      await page.setViewportSize({ width: largeur, height: 800 });
      // The record view lays itself out again for the new width: measure once the chart is back.
      const image = evolution.getByRole("img", { name: "Évolution du poids" });
      await expect.poll(async () => (await image.boundingBox())?.width ?? 0).toBeGreaterThan(200);
      const boite = (await image.boundingBox())!;
      expect(boite.x + boite.width).toBeLessThanOrEqual(largeur);
      expect(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth)).toBe(true);
    }

    await page.getByRole("button", { name: "Aperçu & PDF A4" }).click();
    const visualiseur = page.getByRole("dialog", { name: "Visualiseur PDF A4 : Programme sportif" });
    await expect(visualiseur.getByRole("img", { name: "Évolution du poids" })).toBeVisible();
    const telechargement = page.waitForEvent("download");
    await visualiseur.getByRole("button", { name: "Enregistrer PDF" }).click();
    const fichier = await telechargement;
    const chemin = join(dossier, fichier.suggestedFilename());
    await fichier.saveAs(chemin);
    const texte = execFileSync("pdftotext", ["-layout", "-enc", "UTF-8", chemin, "-"], { encoding: "utf8" }).replace(/\s+/g, " ");
    for (const attendu of [
      "Évolution du poids",
      "De 80 kg le 02/09/2026 à 76 kg le 30/11/2026 · −4 kg depuis le 02/09",
      "02/09/2026 80 —",
      "01/10/2026 78,5 −1,5",
      "30/11/2026 76 −2,5",
      "Objectif : baisse",
    ]) {
      expect(texte).toContain(attendu);
    }
  } finally {
    rmSync(dossier, { recursive: true, force: true });
  }
});
