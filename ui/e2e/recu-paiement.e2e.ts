import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { expect, test, type Locator, type Page } from "@playwright/test";
import { creerProprietaire } from "./module-outils";

const CAISSE = "Séances à l'unité, Boissons & Caisse";

async function saisir(page: Page, libelle: string, texte: string) {
  await page.getByLabel(libelle).click();
  await page.keyboard.type(texte);
}

/** The PDF the viewer saves, caught as the browser's download and read back by poppler. */
async function pdfEnregistre(page: Page, visualiseur: Locator, dossier: string) {
  const telechargement = page.waitForEvent("download");
  await visualiseur.getByRole("button", { name: "Enregistrer PDF" }).click();
  const fichier = await telechargement;
  const chemin = join(dossier, fichier.suggestedFilename());
  await fichier.saveAs(chemin);
  return {
    nom: fichier.suggestedFilename(),
    info: execFileSync("pdfinfo", [chemin], { encoding: "utf8" }),
    texte: execFileSync("pdftotext", ["-layout", "-enc", "UTF-8", chemin, "-"], { encoding: "utf8" }).replace(/\s+/g, " "),
  };
}

test("a cash entry typed at the desk gives a numbered receipt, A5 then on the 80 mm roll under the same number", async ({ page }) => {
  const dossier = mkdtempSync(join(tmpdir(), "keldra-recu-e2e-"));
  try {
    await page.setViewportSize({ width: 1280, height: 800 });
    await creerProprietaire(page);
    await page.getByRole("button", { name: CAISSE }).first().click();
    await page.getByRole("button", { name: "Ajouter Opération de caisse" }).click();
    await page.getByLabel("Sens").selectOption("Entrée (Recette salle)");
    await page.getByLabel("Rubrique").selectOption("Séance à la journée");
    await saisir(page, "Client / Tiers", "Mme Grâce Nkounkou");
    await saisir(page, "Montant opération (FCFA)", "15000");
    await page.getByLabel("Mode").selectOption("Mobile Money");
    await page.getByLabel("Statut").selectOption("Encaissée");
    await page.keyboard.press("Enter");
    await expect(page.getByText("Enregistrement créé avec succès.")).toBeVisible();

    await page.getByRole("button", { name: "Ouvrir" }).first().click();
    await page.getByRole("button", { name: "Reçu", exact: true }).click();
    const visualiseur = page.getByRole("dialog", { name: /^Visualiseur PDF A4 : Reçu n° \d{4}-000001$/ });
    await expect(visualiseur).toBeVisible();
    await expect(visualiseur.locator(".kr-lignes")).toContainText("Mme Grâce Nkounkou");
    await expect(visualiseur.locator(".kr-lignes")).toContainText("Mobile Money");
    await expect(visualiseur.locator(".kr-lettres")).toHaveText("Arrêté à la somme de : Quinze mille francs CFA.");
    await expect(visualiseur.locator(".kf-pied")).toContainText("Reçu · A5");

    await visualiseur.getByRole("button", { name: "Imprimer" }).click();
    await expect(visualiseur.getByText("Boîte d'impression ouverte.")).toBeVisible();
    expect(await page.locator("iframe[sandbox]").getAttribute("srcdoc")).toContain("@page { size: A5 portrait;");

    const a5 = await pdfEnregistre(page, visualiseur, dossier);
    expect(a5.nom).toMatch(/^Recu-\d{4}-000001-A5\.pdf$/);
    expect(a5.info).toMatch(/Page size:\s+419\.5\d* x 595\.2\d* pts/);
    for (const texte of ["Mon Entreprise", "Mme Grâce Nkounkou", "Séance à la journée", "15 000 FCFA", "Quinze mille francs CFA."]) expect(a5.texte).toContain(texte);
    expect(a5.texte).toMatch(/REÇU N° \d{4}-000001/);
    await visualiseur.getByRole("button", { name: "Fermer le visualiseur documentaire" }).click();

    // The roll chosen in the settings; the same payment printed again keeps its number.
    await page.getByRole("button", { name: "Paramètres" }).first().click();
    await page.getByRole("tab", { name: /Orientation/ }).click();
    await page.getByRole("radiogroup", { name: "Papier des reçus de paiement" }).getByRole("radio", { name: "Ticket 80 mm" }).click();
    await expect(page.getByText("Papier des reçus de paiement enregistré : Ticket 80 mm (imprimante thermique).")).toBeVisible();
    await page.getByRole("button", { name: CAISSE }).first().click();
    await page.getByRole("button", { name: "Ouvrir" }).first().click();
    await page.getByRole("button", { name: "Reçu", exact: true }).click();
    const ticket = page.getByRole("dialog", { name: /^Visualiseur PDF A4 : Reçu n° \d{4}-000001$/ });
    await expect(ticket.locator(".kf-pied")).toContainText("Reçu · Ticket 80 mm");
    const roll = await pdfEnregistre(page, ticket, dossier);
    expect(roll.nom).toMatch(/^Recu-\d{4}-000001-80mm\.pdf$/);
    expect(roll.info).toMatch(/Page size:\s+226\.7\d* x \d+(\.\d+)? pts/);
    expect(roll.texte).toContain("Quinze mille francs CFA.");
  } finally {
    rmSync(dossier, { recursive: true, force: true });
  }
});
