import { expect, test, type Page } from "@playwright/test";
import { creerProprietaire, entreesJournal, lignesStockees } from "./module-outils";

const CAISSE = "Séances à l'unité, Boissons & Caisse";
const ENTREE = "Entrée (Recette salle)";
const SORTIE = "Sortie (Charge / Coach)";

async function saisir(page: Page, libelle: string, texte: string) {
  await page.getByLabel(libelle).click();
  await page.keyboard.type(texte);
}

async function operation(page: Page, sens: string, tiers: string, montant: string, mode: string, statut: string) {
  await page.getByRole("button", { name: "Ajouter Opération de caisse" }).click();
  await page.getByLabel("Sens").selectOption(sens);
  await page.getByLabel("Rubrique").selectOption(sens === ENTREE ? "Vente eau fraîche & Jus" : "Électricité, Loyer & Coachs");
  await saisir(page, "Client / Tiers", tiers);
  await saisir(page, "Montant opération (FCFA)", montant);
  await page.getByLabel("Mode").selectOption(mode);
  await page.getByLabel("Statut").selectOption(statut);
  await page.keyboard.press("Enter");
  await expect(page.getByText("Enregistrement créé avec succès.")).toBeVisible();
}

const ligne = (page: Page, mode: string) => page.getByRole("row", { name: new RegExp(`^${mode} `) });

test("a day of sales is closed with its counted cash, then an edited sale of that day is flagged on the closing", async ({ page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  // The browser has no network: the opened WhatsApp link is answered here and read from the new page.
  await page.context().route("https://wa.me/**", (route) => route.fulfill({ status: 200, contentType: "text/html", body: "<p>WhatsApp</p>" }));
  await creerProprietaire(page);
  await page.getByRole("button", { name: CAISSE }).first().click();
  await operation(page, ENTREE, "Eau Mme Ibara", "1500", "Espèces", "Encaissée");
  await operation(page, ENTREE, "Jus M. Mabiala", "3000", "Espèces", "Encaissée");
  await operation(page, ENTREE, "Séance M. Ngoma", "15000", "Mobile Money", "Encaissée");
  await operation(page, SORTIE, "Glace pour le frigo", "2000", "Espèces", "Réglée");
  await operation(page, ENTREE, "Erreur de saisie", "9000", "Espèces", "Annulée");

  await page.getByRole("button", { name: "Clôture du jour" }).click();
  const ecran = page.getByRole("region", { name: "Clôture du jour" });
  await expect(ligne(page, "Espèces")).toHaveText(/Espèces\s*4\s500 FCFA\s*2\s000 FCFA\s*2\s500 FCFA/);
  await expect(ligne(page, "Mobile Money")).toHaveText(/15\s000 FCFA\s*0 FCFA\s*15\s000 FCFA/);
  await expect(ligne(page, "Total")).toHaveText(/19\s500 FCFA\s*2\s000 FCFA\s*17\s500 FCFA/);
  await expect(ecran.getByText("Tickets : 4")).toBeVisible();
  await expect(ecran.getByText(/Erreur de saisie · 9\s000 FCFA/)).toBeVisible();
  await expect(ecran.getByText("Espèces attendues : 2 500 FCFA")).toBeVisible();

  await saisir(page, "Espèces comptées", "500");
  await expect(ecran.getByText("Écart : −2 000 FCFA")).toBeVisible();
  await ecran.getByRole("button", { name: "Clôturer la journée" }).click();
  await expect(ecran.getByText(/^Journée du \d\d\/\d\d\/\d{4} clôturée\.$/)).toBeVisible();
  await expect(ecran.getByText(/^Journée clôturée le \d\d\/\d\d\/\d{4} à \d\d:\d\d par /)).toBeVisible();
  await expect(ecran.getByRole("button", { name: "Clôturer la journée" })).toHaveCount(0);
  await expect(ecran.getByText("modifiée après clôture")).toHaveCount(0);

  // The summary leaves for a recipient chosen in WhatsApp.
  const ouverture = page.context().waitForEvent("page");
  await ecran.getByRole("button", { name: "Envoyer par WhatsApp" }).click();
  const whatsapp = await ouverture;
  await whatsapp.waitForLoadState();
  const lien = new URL(whatsapp.url());
  expect(`${lien.host}${lien.pathname}`).toBe("wa.me/");
  const resume = lien.searchParams.get("text") ?? "";
  expect(resume).toMatch(/^\*Clôture de caisse du \d\d\/\d\d\/\d{4}\* — Mon Entreprise\n/);
  expect(resume).toMatch(/Total net : 17\s500 FCFA \(4 tickets\)/);
  expect(resume).toMatch(/Espèces comptées : 500 FCFA · Écart : −2\s000 FCFA/);
  await whatsapp.close();
  await ecran.getByRole("button", { name: "Imprimer", exact: true }).click();
  await expect(ecran.getByText("Boîte d'impression ouverte.")).toBeVisible();
  expect(await page.locator("iframe[sandbox]").getAttribute("srcdoc")).toMatch(/Clôture de caisse du \d\d\/\d\d\/\d{4}/);

  const [cloture] = await lignesStockees(page, "clotures_caisse");
  expect(cloture).toMatchObject({ entrees: 19500, sorties: 2000, net: 17500, tickets: 4, annulees: 1, especes_comptees: 500, ecart: -2000 });
  const [entree] = await entreesJournal(page, "CLOTURE_CAISSE");
  expect(entree?.cible).toBe(`clotures_caisse:${String(cloture?.["id"])}`);
  expect(JSON.parse(entree?.details ?? "{}")).toMatchObject({ net: 17500, tickets: 4, empreinte: cloture?.["empreinte"] });
  expect(String(cloture?.["empreinte"])).toMatch(/^[0-9a-f]{64}$/);

  // Back on the list, a sale of the closed day is edited after a warning.
  await ecran.getByRole("button", { name: "Fermer", exact: true }).click();
  await page.getByLabel(`Rechercher dans ${CAISSE}`).click();
  await page.keyboard.type("Mme Ibara");
  await page.getByRole("button", { name: "Modifier" }).first().click();
  const avertissement = page.getByRole("alertdialog", { name: "Journée clôturée" });
  await expect(avertissement).toContainText(/Journée clôturée le \d\d\/\d\d\/\d{4} à \d\d:\d\d par .+ : la modification sera signalée/);
  await avertissement.getByRole("button", { name: "Continuer" }).click();
  await page.getByLabel("Montant opération (FCFA)").click();
  await page.keyboard.type("2500");
  await page.keyboard.press("Enter");
  await expect(page.getByText("Modifications enregistrées.")).toBeVisible();

  await page.getByRole("button", { name: "Clôture du jour" }).click();
  await expect(ecran.getByText("modifiée après clôture")).toBeVisible();
  const differences = ecran.getByRole("list", { name: "Différences depuis la clôture" });
  await expect(differences).toContainText("Espèces, entrées : 4 500 FCFA à la clôture, 5 500 FCFA maintenant");
  await expect(differences).toContainText("Solde net : 17 500 FCFA à la clôture, 18 500 FCFA maintenant");
  // The closing as stored is unchanged: the difference is read against it.
  expect((await lignesStockees(page, "clotures_caisse"))[0]).toMatchObject({ net: 17500 });

  // Its A4 copy says so too.
  await ecran.getByRole("button", { name: "Aperçu A4" }).click();
  const visualiseur = page.getByRole("dialog", { name: /^Visualiseur PDF A4 : Clôture de caisse du \d\d\/\d\d\/\d{4}$/ });
  await expect(visualiseur.getByText("Journée modifiée après clôture")).toBeVisible();
  await expect(visualiseur.getByText(/Écart/).first()).toBeVisible();
  await visualiseur.getByRole("button", { name: "Fermer le visualiseur documentaire" }).click();

  // Deleting another sale of that day is asked about the same way, and shows on the closing.
  await ecran.getByRole("button", { name: "Fermer", exact: true }).click();
  await page.getByLabel(`Rechercher dans ${CAISSE}`).click();
  await page.keyboard.press("Control+A");
  await page.keyboard.type("M. Mabiala");
  await page.getByRole("button", { name: "Ouvrir" }).first().click();
  await page.getByRole("button", { name: "Supprimer", exact: true }).click();
  await expect(avertissement).toContainText("la modification sera signalée");
  await avertissement.getByRole("button", { name: "Continuer" }).click();
  await page.getByRole("button", { name: "Confirmer la suppression" }).click();
  await expect(page.getByText("1 élément(s) supprimé(s) définitivement.")).toBeVisible();
  await page.getByRole("button", { name: "Clôture du jour" }).click();
  await expect(differences).toContainText("Tickets : 4 à la clôture, 3 maintenant");
});

test("on a phone, a walk-in sale is proposed for \"Client de passage\", the list's \"Aujourd'hui\" keeps today's operations with its cards, and the dashboard shows the day's takings", async ({ page }) => {
  await page.setViewportSize({ width: 390, height: 844 });
  await creerProprietaire(page);
  await page.getByRole("button", { name: "Charger des exemples (5 modules)" }).click();
  await expect(page.getByRole("button", { name: "Charger des exemples (5 modules)" })).toHaveCount(0);
  const recettes = page.getByRole("region", { name: "Recettes du jour" });
  await expect(recettes).toContainText(/Total \(0 tickets\)\s*0 FCFA/);

  await page.getByRole("button", { name: "Caisse Gym" }).first().click();
  await page.getByRole("button", { name: "Ajouter Opération de caisse" }).click();
  await expect(page.getByLabel("Client / Tiers")).toHaveValue("Client de passage");
  // Kept as proposed here; typing over it replaces it whole.
  await page.getByLabel("Client / Tiers").click();
  await page.keyboard.type("M. Okemba");
  await expect(page.getByLabel("Client / Tiers")).toHaveValue("M. Okemba");
  await page.keyboard.press("Control+A");
  await page.keyboard.type("Client de passage");
  await page.getByLabel("Sens").selectOption(ENTREE);
  await saisir(page, "Montant opération (FCFA)", "2000");
  await page.getByLabel("Mode").selectOption("Mobile Money");
  await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
  await expect(page.getByText("Enregistrement créé avec succès.")).toBeVisible();

  const entrees = page.getByRole("list", { name: "Chiffres clés" }).getByRole("listitem").filter({ hasText: "Total entrées" });
  await expect(entrees).toContainText("26 500 FCFA");
  const aujourdhui = page.getByRole("button", { name: "Aujourd'hui" });
  await aujourdhui.click();
  await expect(aujourdhui).toHaveAttribute("aria-pressed", "true");
  await expect(entrees).toContainText("2 000 FCFA");
  await expect(page.getByText("1 élément", { exact: true })).toBeVisible();
  await aujourdhui.click();
  await expect(entrees).toContainText("26 500 FCFA");

  // Another day's till: the samples' evening.
  await page.getByRole("button", { name: "Clôture du jour" }).click();
  const ecran = page.getByRole("region", { name: "Clôture du jour" });
  await ecran.getByRole("textbox", { name: "Journée", exact: true }).click();
  await page.keyboard.press("Control+A");
  await page.keyboard.type("30/11/2026");
  await expect(ligne(page, "Espèces")).toHaveText(/24\s500 FCFA\s*0 FCFA\s*24\s500 FCFA/);
  await expect(ecran.getByText("Tickets : 2")).toBeVisible();
  await ecran.getByRole("textbox", { name: "Journée", exact: true }).click();
  await page.keyboard.press("Control+A");
  await page.keyboard.type("31/02/2026");
  await expect(ecran.getByRole("alert")).toHaveText("La date 31/02/2026 n'existe pas dans le calendrier.");
  await expect(ecran.getByText("Tickets : 2")).toBeVisible();
  await ecran.getByRole("button", { name: "Fermer", exact: true }).click();

  await page.getByRole("button", { name: "Menu principal" }).click();
  await page.locator(".keldra-tiroir__entree", { hasText: "Accueil" }).first().click();
  await expect(recettes).toContainText(/Mobile Money\s*2\s000 FCFA/);
  await expect(recettes).toContainText(/Total \(1 tickets\)\s*2\s000 FCFA/);
});

test("the day's close goes to the gym's own WhatsApp number once the owner has set it", async ({ page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.context().route("https://wa.me/**", (route) => route.fulfill({ status: 200, contentType: "text/html", body: "<p>WhatsApp</p>" }));
  await creerProprietaire(page);
  await page.getByRole("button", { name: "Paramètres", exact: true }).click();
  await page.getByLabel("WhatsApp de la salle").click();
  await page.keyboard.type("06 555 12 34");
  await page.getByRole("button", { name: "Enregistrer l'identité" }).click();
  await expect(page.getByText("Identité et préférences documentaires enregistrées.")).toBeVisible();

  await page.getByRole("button", { name: CAISSE }).first().click();
  await page.getByRole("button", { name: "Clôture du jour" }).click();
  const ouverture = page.context().waitForEvent("page");
  await page.getByRole("region", { name: "Clôture du jour" }).getByRole("button", { name: "Envoyer par WhatsApp" }).click();
  const whatsapp = await ouverture;
  await whatsapp.waitForLoadState();
  const lien = new URL(whatsapp.url());
  expect(`${lien.host}${lien.pathname}`).toBe("wa.me/242065551234");
  expect(lien.searchParams.get("text")).toMatch(/Total net : 0 FCFA \(0 tickets\)/);
});
