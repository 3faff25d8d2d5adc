import { execFileSync } from "node:child_process";
import { expect, test, type Page } from "@playwright/test";
import { PIN, entreesJournal } from "./module-outils";

const MODULE = "Séances à l'unité, Boissons & Caisse";
const APPRENANT = "Mme Awa Ngoma";
const TABLE = "caisse_salle_fitness";

/** The first start with a signatory, whose name becomes the owner's full name and so the learner. */
async function creerProprietaireNomme(page: Page) {
  await page.goto("./");
  await expect(page.getByText("Initialisation de l'appareil maître")).toBeVisible();
  await page.getByLabel("Code PIN personnel (6 chiffres) *").fill(PIN);
  await page.getByLabel("Confirmer le code PIN *").fill(PIN);
  await page.getByRole("button", { name: "Configurer ma structure" }).click();
  await page.getByLabel("Nom complet du signataire").fill(APPRENANT);
  await page.getByRole("button", { name: "Créer le compte et démarrer" }).click();
  await expect(page.getByRole("heading", { name: "Accueil — Mon Entreprise" })).toBeVisible();
}

async function comptesDuTableauDeBord(page: Page) {
  await page.getByRole("button", { name: "Accueil" }).first().click();
  await expect(page.locator(".keldra-indicateur").filter({ hasText: "Total enregistrements" })).toContainText("15");
  await expect(page.locator(".keldra-module .keldra-badge")).toHaveText(["3", "3", "3", "3", "3"]);
}

test("training: a practice sale stays out of the real list and counts; an evaluation at 4/5 gives 16/20 and a certificate saved as PDF", async ({ page }) => {
  await creerProprietaireNomme(page);
  await page.getByRole("button", { name: "Charger des exemples (5 modules)" }).click();
  await comptesDuTableauDeBord(page);

  // Practice turned on from the cash desk's creation form.
  await page.getByRole("button", { name: MODULE }).first().click();
  await expect(page.getByText("3 éléments dont 3 exemples")).toBeVisible();
  await page.getByRole("button", { name: "Ajouter Opération de caisse" }).click();
  await page.getByRole("button", { name: "S'entraîner sur ce formulaire" }).click();
  const bandeau = page.getByRole("status").filter({ hasText: "Mode formation — Données fictives isolées" });
  await expect(bandeau).toBeVisible();
  await expect(page.getByText("0 élément", { exact: true })).toBeVisible();

  // A sale saved in practice.
  await page.getByRole("button", { name: "Ajouter Opération de caisse" }).click();
  await expect(page.getByRole("button", { name: "S'entraîner sur ce formulaire" })).toHaveCount(0);
  const ticket = await page.getByLabel("N° reçu / ticket").inputValue();
  expect(ticket).toMatch(/^CAI-\d{4}-\d{4}$/);
  await page.getByLabel("Rubrique").selectOption("Vente eau fraîche & Jus");
  await page.getByLabel("Client / Tiers").fill("Vente d'essai au comptoir");
  await page.getByLabel("Montant opération (FCFA)").fill("1500");
  await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
  await expect(page.getByText("Enregistrement créé avec succès.")).toBeVisible();
  await expect(page.getByText("1 élément", { exact: true })).toBeVisible();
  await expect(page.getByRole("row").filter({ hasText: ticket })).toBeVisible();
  // Practice writes no journal entry.
  expect((await entreesJournal(page, "CREATION")).filter((e) => e.cible.startsWith(`${TABLE}:`))).toEqual([]);

  // Back in operational mode the sale is nowhere to be seen.
  await bandeau.getByRole("button", { name: "Revenir au mode opérationnel" }).click();
  await expect(bandeau).toHaveCount(0);
  await expect(page.getByRole("heading", { name: MODULE })).toBeVisible();
  await expect(page.getByText("3 éléments dont 3 exemples")).toBeVisible();
  await expect(page.getByRole("row").filter({ hasText: ticket })).toHaveCount(0);
  await comptesDuTableauDeBord(page);

  // The training screen counts the practice sale; its card's practice button finds it again.
  await page.getByRole("button", { name: "Formation", exact: true }).first().click();
  await expect(page.getByRole("heading", { name: "Formation officielle — KELDRA Gymora" })).toBeVisible();
  await expect(page.getByText(`Apprenant : ${APPRENANT}`)).toBeVisible();
  const carte = page.locator(".keldra-formation__carte").filter({ has: page.getByRole("heading", { name: MODULE }) });
  await expect(carte).toContainText("Fiches d'entraînement créées : 1 · Note : À évaluer");
  await expect(carte).toContainText("À commencer");
  await carte.getByRole("button", { name: "S'entraîner en mode formation" }).click();
  await expect(page.getByRole("heading", { name: MODULE })).toBeVisible();
  await expect(bandeau).toBeVisible();
  await expect(page.getByRole("row").filter({ hasText: ticket })).toBeVisible();
  await bandeau.getByRole("button", { name: "Revenir au mode opérationnel" }).click();
  await expect(page.getByRole("row").filter({ hasText: ticket })).toHaveCount(0);

  // The evaluation: every answer right but the last one.
  await page.getByRole("button", { name: "Formation", exact: true }).first().click();
  await carte.getByRole("button", { name: "Passer l'évaluation (/20)" }).click();
  await expect(page.getByText(`Évaluation vérifiée — ${MODULE} (notée sur 20)`)).toBeVisible();
  const reponses = [
    "Opération de caisse",
    "N° reçu / ticket",
    "Rapport journalier de caisse de la salle de sport A4",
    "Dans un espace d'entraînement isolé qui ne modifie jamais les données réelles",
    "Attendre une connexion Internet obligatoire",
  ];
  for (const [k, reponse] of reponses.entries()) {
    await page.getByRole("group", { name: new RegExp(`^Question ${k + 1}/5 — `) }).getByRole("radio", { name: reponse, exact: true }).check();
  }
  await page.getByRole("button", { name: "Corriger et noter (/20)" }).click();
  await expect(
    page.getByText(`Évaluation réussie pour « ${MODULE} » : 16/20 (4/5 bonnes réponses). Certificat et corrigé officiels débloqués !`),
  ).toBeVisible();
  await expect(carte).toContainText("Note : 16/20");
  await expect(carte).toContainText("Réussi");
  await expect(page.getByText("1 module(s) réussi(s) sur 5")).toBeVisible();

  // The certificate, saved as PDF (downloaded in a plain browser) and read back.
  await carte.getByRole("button", { name: "Certificat officiel" }).click();
  const visualiseur = page.getByRole("dialog", { name: "Visualiseur PDF A4 : CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE" });
  await expect(visualiseur).toBeVisible();
  await expect(visualiseur.getByText(APPRENANT, { exact: true })).toBeVisible();
  const telechargement = page.waitForEvent("download");
  await visualiseur.getByRole("button", { name: "Enregistrer PDF" }).click();
  const fichier = await telechargement;
  expect(fichier.suggestedFilename()).toMatch(/^Certificat-KELDRA-CERT-FIT-MODULE5-\d{4}\.pdf$/);
  await expect(visualiseur.getByText(`Fichier « ${fichier.suggestedFilename()} » téléchargé.`)).toBeVisible({ timeout: 30_000 });
  const texte = execFileSync("pdftotext", [await fichier.path(), "-"], { encoding: "utf8" }).replace(/\s+/g, " ");
  expect(texte).toContain("CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE");
  expect(texte).toContain(APPRENANT);
  expect(texte).toContain(`le module « ${MODULE} »`);
  expect(texte).toContain(`${MODULE} — Note 16/20`);
  expect(texte).toContain("Page 1 sur 1");
});
