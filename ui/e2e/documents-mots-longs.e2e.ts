import { expect, test } from "@playwright/test";
import { PROFIL_STRUCTURE_DEFAUT } from "../src/data/structure";
import { pageImpression } from "../src/documents/impression/pageImpression";
import type { ContenuDocument } from "../src/documents/types";
import { creerProprietaire } from "./module-outils";

// A4 landscape less the print page's 10 mm margins, in CSS pixels.
const LARGEUR_IMPRIMABLE_PX = Math.floor((277 / 25.4) * 96);
/** One word, as a pasted link would be. */
const MOT_LONG = `adherente.mabialaloukoula@exemple.cg/${"a1b2c3d4e5".repeat(9)}`;

test("a long unbroken word breaks inside its cell and the printed table keeps the page's width", async ({ page }) => {
  const contenu: ContenuDocument = {
    titre: "État — Abonnements",
    dateDocument: "05/03/2025",
    structure: { ...PROFIL_STRUCTURE_DEFAUT },
    entetes: ["N° carte", "Adhérent", "Formule", "Fin", "Tarif", "Payé", "Début", "Téléphone", "Reste"],
    lignes: [["ABO-0001", "adherente.mabialaloukoula2025@exemple.cg", "Mensuel", "31/03/2025", "25 000 FCFA", "15 000 FCFA", "01/03/2025", MOT_LONG, "10 000 FCFA"]],
    signable: true,
    orientation: "landscape",
  };
  await page.setViewportSize({ width: LARGEUR_IMPRIMABLE_PX, height: 800 });
  await page.emulateMedia({ media: "print" });
  await page.setContent(pageImpression(contenu));
  const mesures = await page.evaluate(() => ({
    tableau: document.querySelector("table")?.getBoundingClientRect().width ?? Infinity,
    page: document.documentElement.clientWidth,
  }));
  expect(mesures.tableau).toBeLessThanOrEqual(mesures.page);
});

test("a member named with a long unbroken word keeps every list column on the viewer's sheet", async ({ page }) => {
  const module = "Adhérents & Abonnements mensuels";
  await creerProprietaire(page);
  await page.getByRole("button", { name: module }).first().click();
  await page.getByRole("button", { name: "Ajouter Abonnement client" }).click();
  for (const [champ, valeur] of [
    ["Nom de l'adhérent", MOT_LONG],
    ["Tarif formule (FCFA)", "15000"],
    ["Montant payé (FCFA)", "15000"],
    ["Tél. WhatsApp", "06 555 12 34"],
  ]) {
    await page.getByLabel(champ).click();
    await page.keyboard.type(valeur);
  }
  await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
  await expect(page.getByText("1 élément", { exact: true })).toBeVisible();

  await page.getByRole("button", { name: "PDF / Imprimer la liste" }).click();
  const visualiseur = page.getByRole("dialog", { name: `Visualiseur PDF A4 : État — ${module}` });
  await expect(visualiseur.locator(".kf-tableau th")).toHaveCount(9);
  const bords = await visualiseur.evaluate((dialogue) => ({
    feuille: dialogue.querySelector(".keldra-feuille")?.getBoundingClientRect().right ?? 0,
    tableau: dialogue.querySelector(".kf-tableau")?.getBoundingClientRect().right ?? Infinity,
  }));
  expect(bords.tableau).toBeLessThanOrEqual(bords.feuille);
});
