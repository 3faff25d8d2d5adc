// The module lists at a phone, a tablet and a laptop width: rows name their records, nothing is
// wider than the window, touch widths get finger-sized targets, a tap on a narrow row opens it,
// and the phone's tools menu closes as menus do without covering "+".
import { expect, test, type Locator, type Page } from "@playwright/test";
import { CATALOGUE } from "../src/data/catalogue/catalogue";
import { creerProprietaire } from "./module-outils";

const LARGEURS = [
  { largeur: 390, hauteur: 844, tactile: true },
  { largeur: 800, hauteur: 1280, tactile: true },
  { largeur: 1280, hauteur: 800, tactile: false },
] as const;

const CIBLE_MIN = 44;

async function ouvrirModule(page: Page, nom: string, nomCourt: string, largeur: number) {
  if (largeur < 640) {
    await page.getByRole("button", { name: "Menu principal" }).click();
    await page.getByRole("button", { name: nom }).first().click();
  } else {
    await page.getByRole("navigation").getByRole("button", { name: largeur < 1024 ? nomCourt : nom }).first().click();
  }
  await expect(page.getByRole("heading", { name: nom, level: 1 })).toBeVisible();
}

/** Targets smaller than a finger, named by their text or label. */
async function ciblesTropPetites(cibles: Locator): Promise<string[]> {
  const petites: string[] = [];
  for (const cible of await cibles.all()) {
    const cadre = await cible.boundingBox();
    if (!cadre || (cadre.width >= CIBLE_MIN - 0.5 && cadre.height >= CIBLE_MIN - 0.5)) continue;
    const nom = (await cible.getAttribute("aria-label")) ?? (await cible.innerText()) ?? "";
    petites.push(`${nom.trim() || (await cible.evaluate((e) => e.outerHTML.slice(0, 80)))} : ${Math.round(cadre.width)} × ${Math.round(cadre.height)}`);
  }
  return petites;
}

for (const { largeur, hauteur, tactile } of LARGEURS) {
  test.describe(`à ${largeur} px`, () => {
    test.use({ viewport: { width: largeur, height: hauteur }, hasTouch: tactile, isMobile: tactile });

    test("chaque liste nomme ses fiches et tient dans la fenêtre", async ({ page }) => {
      await creerProprietaire(page);
      await page.getByRole("button", { name: "Charger des exemples (5 modules)" }).click();
      for (const m of CATALOGUE) {
        await ouvrirModule(page, m.nom, m.nomCourt, largeur);
        const nomme = m.resume!.etiquette;
        for (const exemple of m.exemples) {
          const nom = String(exemple[nomme]);
          await expect(page.getByLabel(`Sélectionner ${nom}`, { exact: true })).toHaveCount(1);
          // Narrow rows show the name in full; the desktop table shows it where it is a column.
          if (tactile || m.colonnes.includes(nomme)) {
            await expect(page.getByRole("row").filter({ hasText: nom })).toHaveCount(1);
          }
        }
        expect(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), `${m.id} déborde`).toBe(true);
        if (!tactile && m.colonnes.includes(nomme)) {
          // The name column has the room the names need: none is cut, on one line or two.
          await expect(page.locator(".keldra-module-cellule-nom")).toHaveCount(m.exemples.length);
          const coupes = await page.locator(".keldra-module-cellule-nom").evaluateAll((noms) =>
            noms.filter((n) => n.scrollWidth > n.clientWidth + 1 || n.scrollHeight > n.clientHeight + 1).map((n) => n.textContent),
          );
          expect(coupes, m.id).toEqual([]);
        }
        if (tactile) {
          const cibles = page.locator(
            [
              ".keldra-module-case-cible",
              ".keldra-module-points",
              ".keldra-module-tri",
              ".keldra-module-ajouter",
              ".keldra-module-entete button",
            ].join(", "),
          );
          expect(await ciblesTropPetites(cibles), m.id).toEqual([]);
          await expect(page.locator(".keldra-module-table--bureau")).toHaveCount(0);
        }
        await page.locator(".keldra-module-liste").evaluate((e) => e.scrollIntoView({ block: "start" }));
        await page.screenshot({ path: test.info().outputPath(`${m.id}.png`) });
      }
    });

    if (tactile) {
      test("un tap n'importe où sur une ligne ouvre sa fiche, un tap sur sa case la coche", async ({ page }) => {
        await creerProprietaire(page);
        await page.getByRole("button", { name: "Charger des exemples (5 modules)" }).click();
        const [abonnements] = CATALOGUE;
        await ouvrirModule(page, abonnements!.nom, abonnements!.nomCourt, largeur);
        const ligne = page.getByRole("row").filter({ hasText: "Mme Grâce Nkounkou" });
        await ligne.locator(".keldra-module-case-cible").tap();
        await expect(page.getByLabel("Sélectionner Mme Grâce Nkounkou")).toBeChecked();
        await expect(page.getByRole("button", { name: "Supprimer (1)" })).toBeVisible();
        const resume = ligne.locator(".keldra-module-resume");
        await resume.evaluate((e) => e.scrollIntoView({ block: "center" }));
        const cadre = (await resume.boundingBox())!;
        // Far from the name: the facts line's right end, where the code sits.
        await page.touchscreen.tap(cadre.x + cadre.width - 4, cadre.y + cadre.height - 6);
        await expect(page.getByRole("heading", { name: /^Fiche Abonnement client — / })).toBeVisible();
      });
    }
  });
}

test.describe("menu « Outils » du téléphone", () => {
  test.use({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });

  test("se ferme sur Échap et sur un tap ailleurs, et ne couvre pas « + »", async ({ page }) => {
    await creerProprietaire(page);
    await page.getByRole("button", { name: "Charger des exemples (5 modules)" }).click();
    const [abonnements] = CATALOGUE;
    await ouvrirModule(page, abonnements!.nom, abonnements!.nomCourt, 390);
    const outils = page.getByRole("button", { name: "Outils ▾" });
    const entree = page.getByRole("button", { name: "Fiche vierge papier" });
    const plus = page.getByRole("button", { name: "Ajouter Abonnement client" });

    await outils.tap();
    await expect(entree).toBeVisible();
    const centre = (await plus.boundingBox())!;
    const dessus = await page.evaluate(
      ([x, y]) => document.elementFromPoint(x!, y!)?.closest("button")?.getAttribute("aria-label") ?? null,
      [centre.x + centre.width / 2, centre.y + centre.height / 2],
    );
    expect(dessus).toBe("Ajouter Abonnement client");
    await page.keyboard.press("Escape");
    await expect(entree).toHaveCount(0);
    await expect(outils).toBeFocused();

    await outils.tap();
    await expect(entree).toBeVisible();
    await page.getByRole("heading", { name: abonnements!.nom, level: 1 }).tap();
    await expect(entree).toHaveCount(0);
    await expect(page.getByRole("heading", { name: abonnements!.nom, level: 1 })).toBeVisible();
  });
});
