import { expect, test, type Page } from "@playwright/test";
import { dateDuJour, finDePeriode, jourDe } from "../src/data/formats/jours";
import { creerProprietaire, entreesJournal, entrerCommeLecteur } from "./module-outils";

const MODULE = "Adhérents & Abonnements mensuels";
const ESPACE = "\u00A0";

function aujourdhui(): string {
  const d = new Date();
  return `${String(d.getDate()).padStart(2, "0")}/${String(d.getMonth() + 1).padStart(2, "0")}/${d.getFullYear()}`;
}

async function ouvrirModule(page: Page, telephone: boolean) {
  if (telephone) await page.getByRole("navigation", { name: "Modules principaux" }).getByRole("button", { name: "Abonnements" }).click();
  else await page.getByRole("button", { name: MODULE }).first().click();
  await expect(page.getByRole("heading", { name: MODULE })).toBeVisible();
}

const ligne = (page: Page, texte: string) => page.getByRole("row").filter({ hasText: texte });
/** The "⋮" of a phone row, the row's only button, named by its record's name. */
const menuDeLigne = (page: Page, texte: string) => ligne(page, texte).getByRole("button");

/** The whole daily cycle of module 1, on a desktop or a phone width. */
async function cycleComplet(page: Page, telephone: boolean) {
  await creerProprietaire(page);
  await page.getByRole("button", { name: "Charger des exemples (5 modules)" }).click();
  await ouvrirModule(page, telephone);
  await expect(page.getByText("3 éléments dont 3 exemples")).toBeVisible();

  // A new form proposes its code, today's dates, the first options and a computed rest of 0.
  await page.getByRole("button", { name: "Ajouter Abonnement client" }).click();
  await expect(page.getByText("Nouveau · Abonnement client")).toBeVisible();
  await expect(page.getByLabel("N° carte abonné")).toHaveValue(new RegExp(`^ABO-${new Date().getFullYear()}-\\d{4}$`));
  await expect(page.getByRole("textbox", { name: "Date début", exact: true })).toHaveValue(aujourdhui());
  // The first formula runs a month: the end proposed is the last day of the month from today.
  await expect(page.getByRole("textbox", { name: "Fin abonnement", exact: true })).toHaveValue(dateDuJour(finDePeriode(jourDe(aujourdhui()) as number, 1)));
  await expect(page.getByLabel("Formule choisie")).toHaveValue("Mensuel Muscu + Cardio");
  await expect(page.getByRole("combobox", { name: "Statut", exact: true })).toHaveValue("Actif à jour");
  await expect(page.getByLabel("Reste à solder (FCFA)")).toHaveValue("0 FCFA");

  await page.getByLabel("Tarif formule (FCFA)").fill("15000");
  await page.getByLabel("Montant payé (FCFA)").fill("10000");
  await expect(page.getByLabel("Reste à solder (FCFA)")).toHaveValue(`5${ESPACE}000 FCFA`);
  await page.getByLabel("Tél. WhatsApp").fill("06 555 12 34");

  await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
  await expect(page.getByText("Le champ « Nom de l'adhérent » est obligatoire.")).toBeVisible();
  await page.getByLabel("Nom de l'adhérent").fill("Mme Clarisse Mboungou");
  await page.getByRole("button", { name: "Enregistrer", exact: true }).click();

  await expect(page.getByText("Enregistrement créé avec succès.")).toBeVisible();
  await expect(page.getByText("4 éléments dont 3 exemples", { exact: true })).toBeVisible();
  await expect(ligne(page, "Mme Clarisse Mboungou")).toBeVisible();

  // Editing, then the record view shows the second version.
  if (telephone) {
    await menuDeLigne(page, "Mme Clarisse Mboungou").click();
    await page.getByRole("button", { name: "Modifier l'enregistrement" }).click();
  } else {
    await ligne(page, "Mme Clarisse Mboungou").getByRole("button", { name: "Modifier" }).click();
  }
  await expect(page.getByText("Modifier · Abonnement client")).toBeVisible();
  await page.getByRole("button", { name: "Mettre à jour" }).click();
  await expect(page.getByText("Modifications enregistrées.")).toBeVisible();
  if (telephone) await ligne(page, "Mme Clarisse Mboungou").getByRole("cell").nth(1).click();
  else await ligne(page, "Mme Clarisse Mboungou").getByRole("button", { name: "Ouvrir" }).click();
  await expect(page.getByRole("heading", { name: /^Fiche Abonnement client — ABO-/ })).toBeVisible();
  await expect(page.getByText("Version 2")).toBeVisible();
  // The system back closes the record view and stays in the module.
  if (telephone) await page.getByRole("button", { name: "Retour" }).click();
  else await page.goBack();
  await expect(page.getByRole("heading", { name: MODULE })).toBeVisible();

  // A half-filled form abandoned, then "+" again: the draft comes back.
  await page.getByRole("button", { name: "Ajouter Abonnement client" }).click();
  await page.getByLabel("Nom de l'adhérent").fill("M. Brouillon Gardé");
  await page.getByRole("button", { name: "Annuler" }).first().click();
  await expect(page.getByRole("alertdialog", { name: "Modifications non enregistrées" })).toBeVisible();
  await page.getByRole("button", { name: "Abandonner" }).click();
  await expect(page.getByRole("heading", { name: MODULE })).toBeVisible();
  await page.getByRole("button", { name: "Ajouter Abonnement client" }).click();
  await expect(page.getByLabel("Nom de l'adhérent")).toHaveValue("M. Brouillon Gardé");
  await page.getByRole("button", { name: "Retour" }).click();
  await expect(page.getByRole("heading", { name: MODULE })).toBeVisible();

  // Three records deleted at once: one bulk delete, one journal entry.
  for (const nom of ["M. Arsène Mabiala", "Mme Grâce Nkounkou", "M. Fabrice Moukoko"]) await page.getByLabel(`Sélectionner ${nom}`).check();
  await page.getByRole("button", { name: "Supprimer (3)" }).click();
  const confirmation = page.getByRole("alertdialog", { name: "Confirmer la suppression" });
  await expect(confirmation).toContainText("Voulez-vous supprimer définitivement 3 élément(s) sélectionné(s) ?");
  await confirmation.getByRole("button", { name: "Confirmer la suppression" }).click();
  await expect(page.getByText("3 élément(s) supprimé(s) définitivement.")).toBeVisible();
  await expect(page.getByText("1 élément", { exact: true })).toBeVisible();
  expect(await entreesJournal(page, "SUPPRESSION_GROUPEE")).toEqual([{ cible: "abonnes_salle_fitness", details: "nb=3" }]);

  // A reader consults only.
  await entrerCommeLecteur(page, "lecteur", "135790");
  await ouvrirModule(page, telephone);
  await expect(page.getByText("1 élément · Lecture seule")).toBeVisible();
  await expect(page.getByRole("button", { name: "Ajouter Abonnement client" })).toHaveCount(0);
  await expect(page.getByRole("button", { name: "Modifier" })).toHaveCount(0);
  await page.getByLabel("Tout sélectionner").check();
  await expect(page.getByRole("button", { name: /^Supprimer/ })).toHaveCount(0);
  if (telephone) {
    await menuDeLigne(page, "Mme Clarisse Mboungou").click();
    await expect(page.getByRole("button", { name: "Modifier l'enregistrement" })).toHaveCount(0);
    await expect(page.getByRole("button", { name: "Supprimer" })).toHaveCount(0);
    await page.getByRole("button", { name: "Ouvrir la fiche détaillée" }).click();
  } else {
    await ligne(page, "Mme Clarisse Mboungou").getByRole("button", { name: "Ouvrir" }).click();
  }
  await expect(page.getByText("Version 2")).toBeVisible();
  await expect(page.getByRole("button", { name: "Modifier" })).toHaveCount(0);
  await expect(page.getByRole("button", { name: "Supprimer" })).toHaveCount(0);
}

test("module 1: create, edit, draft, bulk delete, and a reader who only consults", async ({ page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  await cycleComplet(page, false);
});

test.describe("on a phone", () => {
  test.use({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });

  test("module 1: the same cycle through the phone list and its row menu", async ({ page }) => {
    await cycleComplet(page, true);
  });
});
