// Every screen reached from the side bar (the modules drawer on phones), the settings tabs and the
// document viewer, at phone, tablet and laptop widths: nothing wider than the window.
import { expect, test, type Page } from "@playwright/test";
import { CATALOGUE } from "../src/data/catalogue/catalogue";
import { creerProprietaire } from "./module-outils";

interface Largeur {
  largeur: number;
  hauteur: number;
  tactile: boolean;
}

const LARGEURS: readonly Largeur[] = [
  { largeur: 360, hauteur: 740, tactile: true },
  { largeur: 390, hauteur: 844, tactile: true },
  { largeur: 800, hauteur: 1280, tactile: true },
  { largeur: 1280, hauteur: 800, tactile: false },
];

const moduleNomme = (nom: string) => CATALOGUE.find((m) => m.nom === nom || m.nomCourt === nom);

/** The drawer's theme and lock entries change the session, not the screen. */
const HORS_ECRANS = /^(Mode sombre|Mode clair|Verrouiller|Déconnexion)/;

/** What sticks out of the window, named so a failure says where to look. */
async function debordements(page: Page, largeurFenetre: number): Promise<string[]> {
  return page.evaluate((largeur) => {
    const trouves: string[] = [];
    const racine = document.documentElement;
    if (racine.scrollWidth > largeur) trouves.push(`document : ${racine.scrollWidth} px de large`);
    if (window.innerWidth !== largeur) trouves.push(`fenêtre : ${window.innerWidth} px au lieu de ${largeur}`);
    const fautifs = new Set<Element>();
    for (const element of Array.from(document.body.querySelectorAll<HTMLElement>("*"))) {
      const cadre = element.getBoundingClientRect();
      if (cadre.width === 0 || cadre.height === 0) continue;
      if (cadre.left >= -1 && cadre.right <= largeur + 1) continue;
      fautifs.add(element);
      // The outermost element that sticks out names the fault; its contents stick out with it.
      if (element.parentElement && fautifs.has(element.parentElement)) continue;
      const classe = typeof element.className === "string" && element.className ? `.${element.className.trim().split(/\s+/).join(".")}` : "";
      const texte = (element.getAttribute("aria-label") ?? element.textContent ?? "").trim().slice(0, 40);
      trouves.push(`${element.tagName.toLowerCase()}${classe} « ${texte} » de ${Math.round(cadre.left)} à ${Math.round(cadre.right)} px`);
    }
    return trouves;
  }, largeurFenetre);
}

async function verifier(page: Page, largeur: number, ecran: string) {
  // Let lazy screens and fitted zooms settle before measuring.
  await page.waitForTimeout(150);
  expect.soft(await debordements(page, largeur), `${ecran} à ${largeur} px`).toEqual([]);
}

async function entreesNavigation(page: Page, telephone: boolean): Promise<string[]> {
  if (telephone) {
    await page.getByRole("button", { name: "Menu principal" }).click();
    const noms = await page.locator(".keldra-tiroir__entree").allInnerTexts();
    await page.getByRole("button", { name: "Fermer" }).first().click();
    return noms.map((n) => n.trim()).filter((n) => !HORS_ECRANS.test(n));
  }
  return (await page.getByRole("navigation", { name: "Navigation principale" }).getByRole("button").allInnerTexts()).map((n) => n.trim());
}

async function ouvrir(page: Page, telephone: boolean, nom: string) {
  if (telephone) {
    await page.getByRole("button", { name: "Menu principal" }).click();
    await page.locator(".keldra-tiroir__entree", { hasText: nom }).first().click();
  } else {
    await page.getByRole("navigation", { name: "Navigation principale" }).getByRole("button", { name: nom, exact: true }).click();
  }
}

async function ouvrirVisualiseur(page: Page, telephone: boolean) {
  await ouvrir(page, telephone, "Accueil");
  await page.getByRole("button", { name: "Rapport PDF / Imprimer la synthèse" }).click();
  await expect(page.getByRole("dialog", { name: /^Visualiseur PDF A4/ })).toBeVisible();
}

/** Phones reach the orientation through the viewer's "⋯" menu. */
async function choisirOrientation(page: Page, telephone: boolean, nom: "Portrait" | "Paysage") {
  const visualiseur = page.getByRole("dialog", { name: /^Visualiseur PDF A4/ });
  if (telephone) {
    await visualiseur.getByRole("button", { name: "Autres options PDF" }).click();
    await visualiseur.getByRole("menuitemradio", { name: nom }).click();
  } else {
    await visualiseur.getByRole("button", { name: nom }).click();
  }
}

for (const { largeur, hauteur, tactile } of LARGEURS) {
  test.describe(`${largeur} px`, () => {
    test.use({ viewport: { width: largeur, height: hauteur }, hasTouch: tactile, isMobile: tactile && largeur < 640 });

    test(`no screen scrolls sideways at ${largeur} px`, async ({ page }) => {
      test.setTimeout(180_000);
      const telephone = largeur < 640;
      await creerProprietaire(page);
      await page.getByRole("button", { name: "Charger des exemples (5 modules)" }).click();
      await expect(page.getByRole("button", { name: "Charger des exemples (5 modules)" })).toHaveCount(0);
      await verifier(page, largeur, "tableau de bord");

      for (const nom of await entreesNavigation(page, telephone)) {
        const module = moduleNomme(nom);
        await ouvrir(page, telephone, nom);
        await verifier(page, largeur, module ? `liste ${nom}` : nom);
        if (module?.table === "caisse_salle_fitness") {
          const cloture = page.getByRole("region", { name: "Clôture du jour" });
          await page.getByRole("button", { name: "Clôture du jour" }).click();
          await expect(cloture.getByRole("table")).toBeVisible();
          await verifier(page, largeur, "clôture du jour");
          await cloture.getByRole("button", { name: "Fermer", exact: true }).click();
        }
      }

      if (!telephone) await page.getByRole("button", { name: "Paramètres", exact: true }).click();
      else await ouvrir(page, telephone, "Paramètres");
      const onglets = page.getByRole("tablist", { name: "Rubriques des paramètres" }).getByRole("tab");
      for (const onglet of await onglets.all()) {
        const nom = (await onglet.innerText()).trim();
        await onglet.click();
        await verifier(page, largeur, `paramètres, onglet ${nom}`);
        await onglet.click();
      }
      await verifier(page, largeur, "paramètres, tous les onglets");

      await ouvrirVisualiseur(page, telephone);
      await verifier(page, largeur, "visualiseur en portrait");
      await choisirOrientation(page, telephone, "Paysage");
      await verifier(page, largeur, "visualiseur en paysage");
    });
  });
}

/** Controls smaller than a fingertip; a check box counts its whole label, which takes the tap too. */
async function ciblesTropPetites(page: Page, conteneur: string): Promise<string[]> {
  return page.evaluate((selecteur) => {
    const petites: string[] = [];
    const racine = document.querySelector(selecteur);
    const controles = racine?.querySelectorAll<HTMLElement>('button, [role="tab"], input[type="checkbox"], input[type="radio"], input[type="range"]') ?? [];
    for (const controle of Array.from(controles)) {
      const cible = (controle instanceof HTMLInputElement && controle.closest("label")) || controle;
      const { width, height } = cible.getBoundingClientRect();
      if (width === 0 && height === 0) continue;
      if (width >= 44 && height >= 44) continue;
      const nom = (controle.getAttribute("aria-label") ?? controle.closest("label")?.textContent ?? controle.textContent ?? "").trim();
      petites.push(`${nom || controle.tagName.toLowerCase()} : ${Math.round(width)} × ${Math.round(height)} px`);
    }
    return petites;
  }, conteneur);
}

for (const { largeur, hauteur } of LARGEURS.filter((l) => l.largeur === 390 || l.largeur === 800)) {
  test.describe(`${largeur} px au toucher`, () => {
    test.use({ viewport: { width: largeur, height: hauteur }, hasTouch: true, isMobile: largeur < 640 });

    test(`settings, journal and viewer controls are at least 44 × 44 px at ${largeur} px`, async ({ page }) => {
      const telephone = largeur < 640;
      await creerProprietaire(page);
      if (!telephone) await page.getByRole("button", { name: "Paramètres", exact: true }).click();
      else await ouvrir(page, telephone, "Paramètres");
      await expect(page.getByRole("checkbox", { name: "Afficher mon logo sur les PDF" })).toBeVisible();
      expect.soft(await ciblesTropPetites(page, ".keldra-parametres"), "paramètres").toEqual([]);

      await ouvrir(page, telephone, "Audit");
      await expect(page.locator(".keldra-journal__carte .keldra-empreinte").first()).toBeVisible();
      expect.soft(await ciblesTropPetites(page, ".keldra-journal__carte"), "journal").toEqual([]);

      await ouvrirVisualiseur(page, telephone);
      expect.soft(await ciblesTropPetites(page, ".keldra-visualiseur"), "visualiseur").toEqual([]);
      await page.getByRole("dialog", { name: /^Visualiseur PDF A4/ }).getByRole("button", { name: "Autres options PDF" }).click();
      expect.soft(await ciblesTropPetites(page, ".keldra-visualiseur__menu"), "menu du visualiseur").toEqual([]);
    });
  });
}

test.describe("viewer on a phone", () => {
  test.use({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });

  test("the controls keep to one row with a menu, and the sheet takes the width of the screen", async ({ page }) => {
    await creerProprietaire(page);
    await ouvrirVisualiseur(page, true);
    const visualiseur = page.getByRole("dialog", { name: /^Visualiseur PDF A4/ });
    const hauts = await visualiseur.locator(".keldra-visualiseur__outils button").evaluateAll((boutons) => boutons.map((b) => b.getBoundingClientRect().top));
    expect(new Set(hauts).size, `rangées de commandes : ${hauts.join(", ")}`).toBe(1);

    const largeurFeuille = async () => (await visualiseur.locator(".keldra-feuille").boundingBox())?.width ?? 0;
    expect(await largeurFeuille()).toBeGreaterThanOrEqual(390 - 16);
    await choisirOrientation(page, true, "Paysage");
    await expect(visualiseur.locator(".keldra-feuille--landscape")).toBeVisible();
    expect(await largeurFeuille()).toBeGreaterThanOrEqual(390 - 16);

    await visualiseur.getByRole("button", { name: "Autres options PDF" }).click();
    await expect(visualiseur.getByRole("menuitemradio", { name: "Paysage" })).toHaveAttribute("aria-checked", "true");
    await visualiseur.locator(".keldra-visualiseur__scene").click({ position: { x: 20, y: 20 } });
    await expect(visualiseur.getByRole("menu")).toHaveCount(0);
  });
});
