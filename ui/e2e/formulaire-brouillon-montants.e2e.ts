// The record form through a gym's day: a cash-desk draft left behind and taken up again, amounts
// retyped over leftovers, an amount far too large, a subscription's dates and overpayment, and the
// form's layout and fingertip sizes at phone, tablet and laptop widths.
import { expect, test, type Locator, type Page } from "@playwright/test";
import { creerProprietaire, lignesStockees } from "./module-outils";

const CAISSE = "Séances à l'unité, Boissons & Caisse";
const ABONNEMENTS = "Adhérents & Abonnements mensuels";
const MONTANT = "Montant opération (FCFA)";
const NB = "\u00A0";

async function ouvrirModule(page: Page, nom: string) {
  if ((page.viewportSize()?.width ?? 1280) < 640) {
    await page.getByRole("button", { name: "Menu principal" }).click();
    await page.locator(".keldra-tiroir__entree", { hasText: nom }).first().click();
  } else {
    await page.getByRole("button", { name: nom }).first().click();
  }
}

/** The cash-desk operations as stored, samples aside. */
async function operationsStockees(page: Page): Promise<Record<string, unknown>[]> {
  return (await lignesStockees(page, "caisse_salle_fitness")).filter((r) => r["est_exemple"] !== true);
}

/** From the client field, the keyboard moves on to the amount, as a cashier types. */
async function taperClientPuisMontant(page: Page, client: string, montant: string) {
  await page.getByLabel("Client / Tiers").click();
  await page.keyboard.type(client);
  await page.keyboard.press("Tab");
  await expect(page.getByLabel(MONTANT)).toBeFocused();
  await page.keyboard.type(montant);
}

test.describe("cash desk at the counter", () => {
  test.use({ viewport: { width: 1280, height: 800 } });

  test("a leftover draft is announced, retyped amounts replace it, and a huge amount is questioned", async ({ page }) => {
    await creerProprietaire(page);
    await ouvrirModule(page, CAISSE);

    // A sale begun, then abandoned: its "500" stays as a draft.
    await page.getByRole("button", { name: "Ajouter Opération de caisse" }).click();
    await expect(page.getByText(/^Brouillon du/)).toHaveCount(0);
    await taperClientPuisMontant(page, "Vente au comptoir", "500");
    await page.getByRole("form").getByRole("button", { name: "Annuler", exact: true }).click();
    await page.getByRole("button", { name: "Abandonner" }).click();

    // Taken up again: the form says so, and typing over the amount replaces the leftover.
    await page.getByRole("button", { name: "Ajouter Opération de caisse" }).click();
    await expect(page.getByRole("status").filter({ hasText: /^Brouillon du \d{2}\/\d{2}\/\d{4} \d{2}:\d{2} repris/ })).toBeVisible();
    await expect(page.getByLabel(MONTANT)).toHaveValue(`500`);
    await page.getByLabel("Client / Tiers").click();
    await page.keyboard.press("Tab");
    await page.keyboard.type("15 000");
    await page.keyboard.press("Tab");
    await expect(page.getByLabel(MONTANT)).toHaveValue(`15\u202F000`);
    // A click selects the whole amount too.
    await page.getByLabel(MONTANT).click();
    await page.keyboard.type("15000");
    await page.keyboard.press("Enter");
    await expect(page.getByText("Enregistrement créé avec succès.")).toBeVisible();
    expect((await operationsStockees(page)).map((o) => o["montant_mvt"])).toEqual([15000]);

    // The same slip typed on purpose: asked, sent back to the field, then typed again right.
    await page.getByRole("button", { name: "Ajouter Opération de caisse" }).click();
    await expect(page.getByText(/^Brouillon du/)).toHaveCount(0);
    await taperClientPuisMontant(page, "Vente de gants", "50015000");
    await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
    const question = page.getByRole("alertdialog", { name: "Montant inhabituel" });
    await expect(question).toContainText(`Montant inhabituel : 50${NB}015${NB}000 FCFA. Confirmer ?`);
    await expect(question.getByRole("button", { name: "Annuler" })).toBeFocused();
    await page.keyboard.press("Enter");
    await expect(question).toBeHidden();
    await expect(page.getByLabel(MONTANT)).toBeFocused();
    await page.keyboard.type("5000");
    await page.keyboard.press("Enter");
    await expect(page.getByText("Enregistrement créé avec succès.")).toBeVisible();

    // A real large amount goes through once confirmed.
    await page.getByRole("button", { name: "Ajouter Opération de caisse" }).click();
    await taperClientPuisMontant(page, "Loyer de l'année", "3000000");
    await page.keyboard.press("Enter");
    await page.getByRole("alertdialog", { name: "Montant inhabituel" }).getByRole("button", { name: "Confirmer" }).click();
    await expect(page.getByText("Enregistrement créé avec succès.")).toBeVisible();
    expect((await operationsStockees(page)).map((o) => o["montant_mvt"]).sort((a, b) => Number(a) - Number(b))).toEqual([5000, 15000, 3000000]);
  });

  test("clearing a draft empties the form and forgets it", async ({ page }) => {
    await creerProprietaire(page);
    await ouvrirModule(page, CAISSE);
    await page.getByRole("button", { name: "Ajouter Opération de caisse" }).click();
    await taperClientPuisMontant(page, "Vente au comptoir", "500");
    await page.getByRole("form").getByRole("button", { name: "Annuler", exact: true }).click();
    await page.getByRole("button", { name: "Abandonner" }).click();
    await page.getByRole("button", { name: "Ajouter Opération de caisse" }).click();
    await page.getByRole("button", { name: "Effacer le brouillon" }).click();
    await expect(page.getByText(/^Brouillon du/)).toHaveCount(0);
    await expect(page.getByLabel(MONTANT)).toHaveValue("");
    await expect(page.getByLabel("Client / Tiers")).toHaveValue("Client de passage");
    await page.getByRole("form").getByRole("button", { name: "Annuler", exact: true }).click();
    await page.getByRole("button", { name: "Ajouter Opération de caisse" }).click();
    await expect(page.getByLabel(MONTANT)).toHaveValue("");
    await expect(page.getByText(/^Brouillon du/)).toHaveCount(0);
  });
});

test.describe("a subscription's dates and payment", () => {
  test.use({ viewport: { width: 1280, height: 800 } });

  test("an end before the start is refused naming both; an overpayment is named in the form and the record", async ({ page }) => {
    await creerProprietaire(page);
    await ouvrirModule(page, ABONNEMENTS);
    await page.getByRole("button", { name: "Ajouter Abonnement client" }).click();
    for (const [champ, valeur] of [
      ["Nom de l'adhérent", "Mme Clarisse Mboungou"],
      ["Tél. WhatsApp", "06 555 12 34"],
      ["Tarif formule (FCFA)", "15000"],
      ["Montant payé (FCFA)", "20000"],
    ]) {
      await page.getByLabel(champ).click();
      await page.keyboard.type(valeur);
    }
    await expect(page.getByLabel("Reste à solder (FCFA)")).toHaveValue(`Trop-perçu : 5${NB}000 FCFA`);
    for (const [champ, valeur] of [
      ["Date début", "14/12/2026"],
      ["Fin abonnement", "13/11/2026"],
    ]) {
      await page.getByRole("textbox", { name: champ, exact: true }).click();
      await page.keyboard.press("ControlOrMeta+a");
      await page.keyboard.type(valeur);
    }
    await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
    await expect(page.getByText("« Fin abonnement » (13/11/2026) ne peut pas précéder « Date début » (14/12/2026).")).toBeVisible();

    await page.getByRole("textbox", { name: "Fin abonnement", exact: true }).click();
    await page.keyboard.press("ControlOrMeta+a");
    await page.keyboard.type("13/01/2027");
    await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
    await expect(page.getByText("Enregistrement créé avec succès.")).toBeVisible();
    await page.getByRole("row", { name: /Mme Clarisse Mboungou/ }).getByRole("button", { name: "Ouvrir" }).click();
    await expect(page.getByText(`Trop-perçu : 5${NB}000 FCFA`)).toBeVisible();
  });
});

/** Controls smaller than a fingertip, named so a failure says which. */
async function petitesCibles(controles: Locator): Promise<string[]> {
  return controles.evaluateAll((elements) =>
    elements
      .map((element) => ({ element, cadre: element.getBoundingClientRect() }))
      .filter(({ cadre }) => cadre.width > 0 && cadre.height > 0 && (cadre.width < 44 || cadre.height < 44))
      .map(({ element, cadre }) => `${element.getAttribute("aria-label") ?? element.id ?? ""} « ${(element.textContent ?? "").trim()} » ${Math.round(cadre.width)}×${Math.round(cadre.height)}`),
  );
}

for (const { largeur, hauteur, tactile, colonnes } of [
  { largeur: 390, hauteur: 844, tactile: true, colonnes: 0 },
  { largeur: 800, hauteur: 1280, tactile: true, colonnes: 2 },
  { largeur: 1280, hauteur: 800, tactile: false, colonnes: 4 },
]) {
  test.describe(`the subscription form at ${largeur} px`, () => {
    test.use({ viewport: { width: largeur, height: hauteur }, hasTouch: tactile });

    test("shows labels and dates in full, fits the window, and gives touch widths fingertip controls", async ({ page }) => {
      await creerProprietaire(page);
      await ouvrirModule(page, ABONNEMENTS);
      await page.getByRole("button", { name: "Ajouter Abonnement client" }).click();
      const formulaire = page.locator("form.keldra-formulaire");
      await page.getByRole("textbox", { name: "Date début", exact: true }).click();
      await page.keyboard.press("ControlOrMeta+a");
      await page.keyboard.type("14/12/2026");
      await expect(page.getByRole("textbox", { name: "Date début", exact: true })).toHaveValue("14/12/2026");

      const coupes = await formulaire.locator("label, input.keldra-date__texte").evaluateAll((elements) =>
        elements.filter((e) => e.scrollWidth > e.clientWidth + 1).map((e) => (e as HTMLInputElement).value || e.textContent),
      );
      expect(coupes).toEqual([]);
      expect(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth)).toBe(true);

      if (colonnes > 0) {
        // The first row of fields: as many distinct columns as the layout promises.
        const gauches = await formulaire.locator(".keldra-formulaire__cellule").evaluateAll((cellules) => {
          const premiere = cellules[0]?.getBoundingClientRect().top ?? 0;
          return cellules.filter((c) => Math.abs(c.getBoundingClientRect().top - premiere) < 2).length;
        });
        expect(gauches).toBe(colonnes);
      }

      if (tactile) {
        const controles = formulaire.locator("input:not([type=date]), select, textarea, button");
        expect(await petitesCibles(controles)).toEqual([]);
        await page.getByRole("button", { name: "Ouvrir le calendrier pour Date début" }).click();
        const calendrier = page.locator(".keldra-calendrier");
        await expect(calendrier).toBeVisible();
        expect(await petitesCibles(calendrier.locator("button, select"))).toEqual([]);
        await page.keyboard.press("Escape");
      }
    });
  });
}
