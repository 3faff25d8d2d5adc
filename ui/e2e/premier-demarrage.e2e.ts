import { expect, test, type Page } from "@playwright/test";

const PIN = "482913";

async function creerProprietaire(page: Page) {
  await page.goto("./");
  await expect(page.getByText("Initialisation de l'appareil maître")).toBeVisible();
  await page.getByLabel("Code PIN personnel (6 chiffres) *").fill(PIN);
  await page.getByLabel("Confirmer le code PIN *").fill(PIN);
  await page.getByRole("button", { name: "Créer le compte et démarrer" }).click();
  await expect(page.getByRole("heading", { name: "Accueil — Mon Entreprise" })).toBeVisible();
}

async function taperPin(page: Page, pin: string) {
  for (const chiffre of pin) await page.getByRole("button", { name: chiffre, exact: true }).click();
}

test("first start, samples, lock and unlock, verified journal, reload and new context", async ({ page, browser }) => {
  await creerProprietaire(page);
  await expect(page.getByText("Session : proprietaire (Propriétaire)", { exact: false })).toBeVisible();

  await page.getByRole("button", { name: "Charger des exemples (5 modules)" }).click();
  const total = page.locator(".keldra-indicateur").filter({ hasText: "Total enregistrements" });
  await expect(total).toContainText("15");
  await expect(page.getByRole("button", { name: "Charger des exemples (5 modules)" })).toHaveCount(0);
  await expect(page.locator(".keldra-module .keldra-badge")).toHaveText(["3", "3", "3", "3", "3"]);

  // Nothing typed as a PIN is kept by the browser.
  const stockes = await page.evaluate(() => JSON.stringify([{ ...localStorage }, { ...sessionStorage }]));
  expect(stockes).not.toContain(PIN);

  await page.getByRole("button", { name: "Verrouiller la session" }).click();
  await expect(page.getByText("Session verrouillée manuellement.")).toBeVisible();
  await taperPin(page, "111111");
  await page.getByRole("button", { name: "OK", exact: true }).click();
  await expect(page.getByText("Code PIN incorrect. Veuillez réessayer.")).toBeVisible();
  await expect(page.getByText("Code PIN erroné — saisissez vos 6 chiffres")).toBeVisible();

  await page.getByLabel("Code PIN (6 chiffres) *").fill(PIN);
  await expect(page.getByText("6 / 6 chiffres saisis — prêt à déverrouiller")).toBeVisible();
  await page.getByRole("button", { name: "Déverrouiller l'application" }).click();
  await expect(page.getByRole("heading", { name: "Accueil — Mon Entreprise" })).toBeVisible();

  await page.getByRole("button", { name: "Audit" }).click();
  await expect(page.getByRole("heading", { name: "Audit", exact: true })).toBeVisible();
  await expect(page.getByRole("cell", { name: "INITIALISATION" })).toBeVisible();
  await expect(page.getByRole("cell", { name: "GENERATION_EXEMPLES" })).toBeVisible();
  await page.getByRole("button", { name: "Vérifier l'intégrité SHA-256" }).click();
  await expect(page.getByText("Chaîne SHA-256 intacte (2 entrées).")).toBeVisible();

  await page.reload();
  await expect(page.getByRole("heading", { name: "Accueil — Mon Entreprise" })).toBeVisible();

  // Same data, a new browser context: no unlock marker, so it opens locked.
  const etat = await page.context().storageState({ indexedDB: true });
  const autre = await browser.newContext({ storageState: etat });
  const autrePage = await autre.newPage();
  await autrePage.goto("./");
  await expect(autrePage.getByText("Saisissez votre code PIN à 6 chiffres pour accéder à vos données locales.")).toBeVisible();
  await expect(autrePage.getByLabel("Compte *")).toHaveValue("proprietaire");
  await taperPin(autrePage, PIN.slice(0, 5));
  await expect(autrePage.getByRole("button", { name: "OK", exact: true })).toBeDisabled();
  await autrePage.getByLabel("Code PIN (6 chiffres) *").press("Enter");
  await expect(autrePage.getByText("Saisissez votre code PIN personnel à 6 chiffres.")).toBeVisible();
  await autre.close();
});

test("an interrupted set-up reopens on its step with the fields typed but without the PIN", async ({ page }) => {
  await page.goto("./");
  await page.getByLabel("Identifiant du Propriétaire *").fill("Gerant");
  await page.getByLabel("Code PIN personnel (6 chiffres) *").fill("12ab34");
  await expect(page.getByLabel("Code PIN personnel (6 chiffres) *")).toHaveValue("1234");
  await page.getByLabel("Pays et devise (CFA / RDC hors ligne) *").selectOption("SN");
  await page.getByRole("button", { name: "Configurer ma structure" }).click();
  await page.getByLabel("Nom de votre structure").fill("<b>Dakar Fit</b>");
  await page.reload();

  await expect(page.getByLabel("Nom de votre structure")).toHaveValue("<b>Dakar Fit</b>");
  await page.getByRole("button", { name: "Créer le compte et démarrer" }).click();
  // The PIN is not kept: the refusal brings step 1 back, where the PIN is typed.
  await expect(page.getByText("Le code PIN doit comporter exactement 6 chiffres.")).toBeVisible();
  await expect(page.getByLabel("Identifiant du Propriétaire *")).toHaveValue("Gerant");
  await expect(page.getByLabel("Code PIN personnel (6 chiffres) *")).toHaveValue("");
  await page.getByLabel("Code PIN personnel (6 chiffres) *").fill("123456");
  await page.getByLabel("Confirmer le code PIN *").fill("123456");
  await page.getByRole("button", { name: "Créer le compte et démarrer" }).click();

  // The organisation's name is shown as text, never read as markup.
  await expect(page.getByRole("heading", { name: "Accueil — <b>Dakar Fit</b>" })).toBeVisible();
  await expect(page.getByText("Sénégal · FCFA · Session :")).toBeVisible();
  expect(await page.evaluate(() => localStorage.getItem("keldra-assistant-draft-v1"))).toBeNull();
});

test("first start by keyboard: the PIN typed twice must match, and the signing city follows the country", async ({ page }) => {
  await page.goto("./");
  await page.getByLabel("Code PIN personnel (6 chiffres) *").click();
  await page.keyboard.type(PIN);
  await page.keyboard.press("Tab");
  await expect(page.getByLabel("Confirmer le code PIN *")).toBeFocused();
  await page.keyboard.type("482931");
  await page.keyboard.press("Tab");
  await expect(page.getByLabel("Pays et devise (CFA / RDC hors ligne) *")).toBeFocused();
  await page.keyboard.type("Sén");
  await expect(page.getByLabel("Pays et devise (CFA / RDC hors ligne) *")).toHaveValue("SN");

  await page.getByRole("button", { name: "Configurer ma structure" }).click();
  await expect(page.getByLabel("Ville de signature")).toHaveValue("Dakar");
  await page.getByLabel("Nom de votre structure").click();
  await page.keyboard.type("Dakar Fit");
  await page.keyboard.press("Enter");

  // The mismatch is told on step 1, beside the confirmation, which takes the focus.
  await expect(page.getByText("La confirmation du code PIN ne correspond pas.")).toBeVisible();
  await expect(page.getByLabel("Confirmer le code PIN *")).toBeFocused();
  await expect(page.getByLabel("Nom de votre structure")).toHaveCount(0);
  for (let i = 0; i < 6; i += 1) await page.keyboard.press("Backspace");
  await page.keyboard.type(PIN);
  await expect(page.getByText("La confirmation du code PIN ne correspond pas.")).toHaveCount(0);
  await page.keyboard.press("Enter");

  await expect(page.getByRole("heading", { name: "Accueil — Dakar Fit" })).toBeVisible();
  await expect(page.getByText("Sénégal · FCFA · Session :")).toBeVisible();
});

test("a city typed by the owner stays when the country changes", async ({ page }) => {
  await page.goto("./");
  await page.getByRole("button", { name: "Configurer ma structure" }).click();
  await page.getByLabel("Ville de signature").click();
  await page.keyboard.press("Control+A");
  await page.keyboard.type("Pointe-Noire");
  await page.getByRole("button", { name: "Précédent" }).click();
  await page.getByLabel("Pays et devise (CFA / RDC hors ligne) *").focus();
  await page.keyboard.type("Sén");
  await page.getByRole("button", { name: "Configurer ma structure" }).click();
  await expect(page.getByLabel("Ville de signature")).toHaveValue("Pointe-Noire");
});

test("the browser's back gesture walks the application's own history and never leaves it", async ({ page }) => {
  await creerProprietaire(page);
  const adresse = page.url();
  await page.getByRole("button", { name: "Aide", exact: true }).click();
  await expect(page.getByRole("heading", { name: "Aide interactive" })).toBeVisible();
  await page.getByRole("button", { name: "Adhérents & Abonnements mensuels" }).click();
  await expect(page.getByRole("heading", { name: "Adhérents & Abonnements mensuels" })).toBeVisible();

  await page.goBack();
  await expect(page.getByRole("heading", { name: "Aide interactive" })).toBeVisible();
  await page.goBack();
  await expect(page.getByRole("heading", { name: "Accueil — Mon Entreprise" })).toBeVisible();
  await page.goBack();
  await expect(page.getByRole("heading", { name: "Accueil — Mon Entreprise" })).toBeVisible();
  expect(page.url()).toBe(adresse);
});

test.describe("on a phone", () => {
  test.use({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });

  test("bottom bar on the dashboard, contextual bar on secondary screens, drawers close on back", async ({ page }) => {
    await creerProprietaire(page);
    const barre = page.getByRole("navigation", { name: "Modules principaux" });
    await expect(barre).toBeVisible();
    await barre.getByRole("button", { name: "Plus" }).click();
    await page.getByRole("dialog", { name: "Plus" }).getByRole("button", { name: "Audit", exact: true }).click();

    await expect(page.getByRole("heading", { name: "Audit", exact: true })).toBeVisible();
    await expect(barre).toHaveCount(0);
    await page.getByRole("button", { name: "Menu principal" }).click();
    await expect(page.getByRole("dialog", { name: "Modules" })).toBeVisible();
    await page.goBack();
    await expect(page.getByRole("dialog", { name: "Modules" })).toHaveCount(0);
    await expect(page.getByRole("heading", { name: "Audit", exact: true })).toBeVisible();

    await page.getByRole("button", { name: "Accueil" }).click();
    await expect(barre).toBeVisible();
  });
});
