// The subscriptions list says each one's situation of the day, coloured, on a phone as on a laptop,
// and sorts by it: ending soon first, then ended, then up to date. The clock is fixed.
import { expect, test, type Page } from "@playwright/test";
import { ADHERENTS } from "../src/data/catalogue/personnes";
import { creerProprietaire } from "./module-outils";

const MODULE = "Adhérents & Abonnements mensuels";
const MATIN = new Date(2026, 11, 15, 9, 30);
const NOUVEAU = "Mme Awa Bientôt";

async function taper(page: Page, champ: string, valeur: string, date = false) {
  await (date ? page.getByRole("textbox", { name: champ, exact: true }) : page.getByLabel(champ)).click();
  await page.keyboard.press("ControlOrMeta+a");
  await page.keyboard.type(valeur);
}

/** The examples (one ended on 09/12 still owing, two running to the year's end) and one ending on 18/12. */
async function preparer(page: Page, telephone: boolean) {
  await page.clock.setFixedTime(MATIN);
  await creerProprietaire(page);
  await page.getByRole("button", { name: "Charger des exemples (5 modules)" }).click();
  await expect(page.getByRole("button", { name: "Charger des exemples (5 modules)" })).toHaveCount(0);
  if (telephone) {
    await page.getByRole("button", { name: "Menu principal" }).click();
    await page.getByRole("button", { name: MODULE }).first().click();
  } else {
    await page.getByRole("navigation", { name: "Navigation principale" }).getByRole("button", { name: MODULE }).click();
  }
  await page.getByRole("button", { name: "Ajouter Abonnement client" }).click();
  await taper(page, "Nom de l'adhérent", NOUVEAU);
  await taper(page, "Tél. WhatsApp", "06 555 12 34");
  await taper(page, "Tarif formule (FCFA)", "15000");
  await taper(page, "Montant payé (FCFA)", "15000");
  await taper(page, "Date début", "19/11/2026", true);
  await taper(page, "Fin abonnement", "18/12/2026", true);
  await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
  await expect(page.getByText("Enregistrement créé avec succès.")).toBeVisible();
}

const lignes = (page: Page) => page.locator("tbody .keldra-module-ligne");

async function ordreDesNoms(page: Page, selecteurNom: string): Promise<string[]> {
  // Loaded examples bear the "EX" mark before their name.
  return (await lignes(page).locator(selecteurNom).allInnerTexts()).map((n) => n.replace(/^EX/, "").trim());
}

const SITUATIONS: readonly (readonly [string, string, string])[] = [
  [NOUVEAU, "Expire dans 3 j", "orange"],
  [ADHERENTS.b.nom, "Expiré depuis 6 j", "rouge"],
  [ADHERENTS.a.nom, "À jour", "vert"],
  [ADHERENTS.c.nom, "À jour", "vert"],
];

test.describe("à 1280 px", () => {
  test.use({ viewport: { width: 1280, height: 800 } });

  test("la colonne « Situation » dit la situation du jour et trie par urgence", async ({ page }) => {
    await preparer(page, false);
    const entete = page.getByRole("columnheader", { name: /^Situation/ });
    await expect(entete).toBeVisible();
    for (const [nom, texte, ton] of SITUATIONS) {
      await expect(page.getByRole("row").filter({ hasText: nom }).locator(`.keldra-badge--${ton}`, { hasText: texte })).toBeVisible();
    }
    await entete.getByRole("button").focus();
    await page.keyboard.press("Enter");
    await expect(entete).toHaveAttribute("aria-sort", "ascending");
    await expect.poll(() => ordreDesNoms(page, ".keldra-module-cellule-nom").then((n) => n.slice(0, 2))).toEqual([NOUVEAU, ADHERENTS.b.nom]);
    await page.keyboard.press("Enter");
    await expect(entete).toHaveAttribute("aria-sort", "descending");
    await expect.poll(() => ordreDesNoms(page, ".keldra-module-cellule-nom").then((n) => n.slice(2))).toEqual([ADHERENTS.b.nom, NOUVEAU]);
    expect(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth)).toBe(true);
    // Beside the open side bar the whole table fits its frame: no row's "Ouvrir" is cut.
    const table = page.locator("table.keldra-module-table--bureau");
    expect(await table.evaluate((t) => t.scrollWidth <= (t.parentElement as HTMLElement).clientWidth)).toBe(true);
    await page.screenshot({ path: test.info().outputPath("situations.png") });
  });
});

test.describe("à 390 px", () => {
  test.use({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });

  test("la situation est le premier fait sous le nom et trie la liste", async ({ page }) => {
    await preparer(page, true);
    for (const [nom, texte, ton] of SITUATIONS) {
      const faits = page.getByRole("row").filter({ hasText: nom }).locator(".keldra-module-resume__faits");
      await expect(faits.locator(".keldra-badge").first()).toHaveText(texte);
      await expect(faits.locator(`.keldra-badge--${ton}`)).toHaveCount(1);
    }
    const tri = page.getByRole("button", { name: /^Situation/ });
    await tri.tap();
    await expect(tri).toHaveAttribute("aria-pressed", "true");
    await expect.poll(() => ordreDesNoms(page, ".keldra-module-resume__nom").then((n) => n.slice(0, 2))).toEqual([NOUVEAU, ADHERENTS.b.nom]);
    await tri.tap();
    await expect.poll(() => ordreDesNoms(page, ".keldra-module-resume__nom").then((n) => n.slice(2))).toEqual([ADHERENTS.b.nom, NOUVEAU]);
    expect(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth)).toBe(true);
    await page.screenshot({ path: test.info().outputPath("situations.png") });
  });
});
