import { expect, test, type Page } from "@playwright/test";
import { creerProprietaire, lignesStockees } from "./module-outils";

const ABONNEMENTS = "Adhérents & Abonnements mensuels";
// The samples end on 09/12 and 31/12/2026: on this evening one has ended, two run on.
const SOIR = new Date(2026, 11, 10, 18, 0);

async function ajouterAbonnement(page: Page, code: string, nom: string, fin: string) {
  await page.getByRole("button", { name: ABONNEMENTS }).first().click();
  await page.getByRole("button", { name: "Ajouter Abonnement client" }).click();
  await page.getByLabel("N° carte abonné").click();
  await page.keyboard.press("ControlOrMeta+a");
  await page.keyboard.type(code);
  for (const [champ, valeur] of [
    ["Nom de l'adhérent", nom],
    ["Tél. WhatsApp", "06 555 12 34"],
    ["Tarif formule (FCFA)", "15000"],
    ["Montant payé (FCFA)", "15000"],
  ]) {
    await page.getByLabel(champ).click();
    await page.keyboard.type(valeur);
  }
  for (const [champ, valeur] of [
    ["Date début", "14/11/2026"],
    ["Fin abonnement", fin],
  ]) {
    await page.getByRole("textbox", { name: champ, exact: true }).click();
    await page.keyboard.press("ControlOrMeta+a");
    await page.keyboard.type(valeur);
  }
  await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
  await expect(page.getByText("Enregistrement créé avec succès.")).toBeVisible();
}

/** Types a card as a scanner does, ending with Enter, into the focused field. */
async function scanner(page: Page, code: string) {
  await expect(page.getByLabel("N° de carte ou nom du membre")).toBeFocused();
  await page.keyboard.type(code);
  await page.keyboard.press("Enter");
}

test.use({ viewport: { width: 1280, height: 800 } });

test("the door answers green, orange and red, counts a second scan once, and the dashboard counts those let in", async ({ page }) => {
  await page.clock.setFixedTime(SOIR);
  await creerProprietaire(page);
  await page.getByRole("button", { name: "Charger des exemples (5 modules)" }).click();
  await expect(page.getByRole("button", { name: "Charger des exemples (5 modules)" })).toHaveCount(0);
  await ajouterAbonnement(page, "ABO-TEST-7", "Mlle Prisca Okemba", "13/12/2026");

  await page.getByRole("button", { name: "Pointage" }).first().click();
  await expect(page.getByRole("heading", { name: "Pointage" })).toBeVisible();
  const reponse = page.locator(".keldra-pointage__reponse");

  await scanner(page, "FIT-ABO-001");
  await expect(reponse).toHaveAttribute("data-ton", "vert");
  await expect(reponse).toContainText("Bienvenue Arsène — abonnement valable jusqu'au 31/12/2026");

  await scanner(page, "abo-test-7");
  await expect(reponse).toHaveAttribute("data-ton", "orange");
  await expect(reponse).toContainText("Bienvenue Prisca — abonnement valable jusqu'au 13/12/2026");
  await expect(reponse).toContainText("Expire dans 3 jour(s)");
  await expect(reponse.getByRole("button", { name: "Renouveler" })).toBeVisible();

  await scanner(page, "FIT-ABO-002");
  await expect(reponse).toHaveAttribute("data-ton", "rouge");
  await expect(reponse).toContainText("Abonnement expiré le 09/12/2026");
  await expect(reponse).toContainText("Solde dû : 2\u00A0000 FCFA");

  await scanner(page, "INCONNU-1");
  await expect(reponse).toContainText("Carte inconnue");

  await scanner(page, "FIT-ABO-001");
  await expect(reponse).toHaveAttribute("data-ton", "vert");
  await expect(reponse).toContainText("Passage déjà compté à 18:00");

  // A name instead of a number: the members to pick from.
  await scanner(page, "nkounkou");
  await page.getByRole("button", { name: "Mme Grâce Nkounkou — FIT-ABO-002" }).click();
  await expect(reponse).toContainText("Abonnement expiré le 09/12/2026");

  // An ended member renews at the desk; the same card then lets them in.
  await scanner(page, "FIT-ABO-002");
  await reponse.getByRole("button", { name: "Renouveler" }).click();
  const dialogue = page.getByRole("dialog", { name: "Renouveler — Mme Grâce Nkounkou" });
  await dialogue.getByRole("button", { name: "Renouveler" }).click();
  await expect(page.getByText(/^Abonnement de Mme Grâce Nkounkou renouvelé jusqu'au /)).toBeVisible();
  await expect(page.getByLabel("N° de carte ou nom du membre")).toBeFocused();
  await scanner(page, "FIT-ABO-002");
  await expect(reponse).toHaveAttribute("data-ton", "vert");
  await expect(reponse).toContainText("Bienvenue Grâce — abonnement valable jusqu'au ");
  // Three seconds later the screen is ready for the next member.
  await expect(reponse).toHaveCount(0, { timeout: 5000 });
  await expect(page.getByLabel("N° de carte ou nom du membre")).toBeFocused();

  await expect(page.getByRole("heading", { name: "Passages du jour (5)" })).toBeVisible();
  const stockes = await lignesStockees(page, "passages");
  expect(stockes.map((p) => [p["code_abonne"], p["resultat"], p["admis"], p["date_passage"], p["heure"]]).sort()).toEqual(
    [
      ["ABO-TEST-7", "Expire bientôt", true, "10/12/2026", "18:00"],
      ["FIT-ABO-001", "Valide", true, "10/12/2026", "18:00"],
      ["FIT-ABO-002", "Expiré", false, "10/12/2026", "18:00"],
      ["FIT-ABO-002", "Valide", true, "10/12/2026", "18:00"],
      ["INCONNU-1", "Carte inconnue", false, "10/12/2026", "18:00"],
    ].sort(),
  );

  const telechargement = page.waitForEvent("download");
  await page.getByRole("button", { name: "CSV des passages" }).click();
  expect((await telechargement).suggestedFilename()).toBe("Passages-10-12-2026.csv");
  await page.getByRole("button", { name: "PDF / Imprimer les passages" }).click();
  const liste = page.getByRole("dialog", { name: "Visualiseur PDF A4 : Passages du 10/12/2026" });
  await expect(liste).toContainText("5 pointage(s), dont 3 entrée(s)");
  await liste.getByRole("button", { name: "Fermer le visualiseur documentaire" }).click();

  // The member's record lists the last visits.
  await page.getByRole("button", { name: ABONNEMENTS }).first().click();
  await page.getByRole("row").filter({ hasText: "FIT-ABO-002" }).getByRole("button", { name: "Ouvrir" }).click();
  const derniers = page.getByRole("region", { name: "Derniers passages" });
  await expect(derniers.locator(".keldra-pointage__passage")).toHaveCount(2);
  await expect(derniers.locator(".keldra-pointage__passage").first()).toContainText("10/12/2026 18:00");

  await page.getByRole("button", { name: "Accueil" }).first().click();
  await expect(page.getByText("Passages aujourd'hui : 3")).toBeVisible();
  await page.reload();
  await expect(page.getByText("Passages aujourd'hui : 3")).toBeVisible();
});
