import { execFileSync } from "node:child_process";
import { mkdtempSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { expect, test, type Locator, type Page } from "@playwright/test";
import { creerProprietaire } from "./module-outils";

const ABONNEMENTS = "Adhérents & Abonnements mensuels";

/** The saved PDF rasterised by poppler and its QR codes read back by zbar, one per line, with the page size. */
async function codesDuPdf(page: Page, visualiseur: Locator, dossier: string) {
  const telechargement = page.waitForEvent("download");
  await visualiseur.getByRole("button", { name: "Enregistrer PDF" }).click();
  const fichier = await telechargement;
  const chemin = join(dossier, fichier.suggestedFilename());
  await fichier.saveAs(chemin);
  const images = join(dossier, `page-${Date.now()}`);
  execFileSync("pdftoppm", ["-r", "200", "-png", chemin, images]);
  const pages = readdirSync(dossier).filter((f) => f.startsWith(images.split("/").pop() as string));
  const codes = pages.flatMap((f) => execFileSync("zbarimg", ["-q", "--raw", join(dossier, f)], { encoding: "utf8" }).trim().split("\n"));
  return {
    nom: fichier.suggestedFilename(),
    info: execFileSync("pdfinfo", [chemin], { encoding: "utf8" }),
    texte: execFileSync("pdftotext", ["-layout", "-enc", "UTF-8", chemin, "-"], { encoding: "utf8" }).replace(/\s+/g, " "),
    codes: codes.sort(),
  };
}

test.use({ viewport: { width: 1280, height: 800 } });

test("a member card, alone or eight to a sheet, carries a QR code that reads back as the card number", async ({ page }) => {
  const dossier = mkdtempSync(join(tmpdir(), "keldra-cartes-e2e-"));
  try {
    await creerProprietaire(page);
    await page.getByRole("button", { name: "Charger des exemples (5 modules)" }).click();
    await expect(page.getByRole("button", { name: "Charger des exemples (5 modules)" })).toHaveCount(0);
    await page.getByRole("button", { name: ABONNEMENTS }).first().click();

    await page.getByRole("row").filter({ hasText: "FIT-ABO-001" }).getByRole("button", { name: "Ouvrir" }).click();
    await page.getByRole("button", { name: "Carte membre", exact: true }).click();
    const carte = page.getByRole("dialog", { name: "Visualiseur PDF A4 : Carte membre" });
    await expect(carte.locator(".kc-carte")).toHaveCount(1);
    await expect(carte.locator(".kc-carte")).toContainText("M. Arsène Mabiala");
    await expect(carte.locator(".kc-carte")).toContainText("Valable jusqu'au 31/12/2026");
    const seule = await codesDuPdf(page, carte, dossier);
    expect(seule.nom).toBe("Carte-membre-FIT-ABO-001.pdf");
    expect(seule.info).toMatch(/Page size:\s+242\.6\d* x 153\.0\d* pts/);
    for (const texte of ["Mon Entreprise", "CARTE MEMBRE", "M. Arsène Mabiala", "N° FIT-ABO-001", "Valable jusqu'au 31/12/2026"]) expect(seule.texte).toContain(texte);
    expect(seule.codes).toEqual(["FIT-ABO-001"]);
    await carte.getByRole("button", { name: "Imprimer" }).click();
    expect(await page.locator("iframe[sandbox]").getAttribute("srcdoc")).toContain("@page { size: 85.6mm 54mm; margin: 0; }");
    await carte.getByRole("button", { name: "Fermer le visualiseur documentaire" }).click();

    await page.getByRole("button", { name: "Fermer" }).first().click();
    await page.getByRole("checkbox", { name: /Tout sélectionner/ }).check();
    await page.getByRole("button", { name: "Carte membre (3)" }).click();
    const planche = page.getByRole("dialog", { name: "Visualiseur PDF A4 : Cartes membres (3)" });
    await expect(planche.locator(".kc-carte")).toHaveCount(3);
    const feuille = await codesDuPdf(page, planche, dossier);
    expect(feuille.info).toMatch(/Page size:\s+595\.2\d* x 841\.8\d* pts/);
    expect(feuille.codes).toEqual(["FIT-ABO-001", "FIT-ABO-002", "FIT-ABO-003"]);
  } finally {
    rmSync(dossier, { recursive: true, force: true });
  }
});
