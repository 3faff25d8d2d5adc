// The record form on a phone: a half-width code shows in full, and the amount read back under a
// focused number field takes its own line rather than covering the next field's label.
import { expect, test, type Page } from "@playwright/test";
import { creerProprietaire } from "./module-outils";

async function ouvrirAbonnements(page: Page) {
  await page.getByRole("button", { name: "Menu principal" }).click();
  await page.locator(".keldra-tiroir__entree", { hasText: "Adhérents & Abonnements mensuels" }).first().click();
  await page.getByRole("button", { name: "Ajouter Abonnement client" }).click();
}

test.use({ viewport: { width: 390, height: 844 } });

test("a phone's form shows the whole code and keeps the amount preview off the next label", async ({ page }) => {
  await creerProprietaire(page);
  await ouvrirAbonnements(page);

  const code = page.getByLabel("N° carte abonné");
  await expect(code).toHaveValue(/^ABO-\d{4}-\d{4}$/);
  const debordement = await code.evaluate((e: HTMLInputElement) => e.scrollWidth - e.clientWidth);
  expect(debordement).toBeLessThanOrEqual(0);

  await page.getByLabel("Tarif formule (FCFA)").click();
  await page.keyboard.type("15000");
  const apercu = page.locator(".keldra-formulaire__apercu");
  await expect(apercu).toHaveText("= 15\u00A0000 FCFA");
  await page.screenshot({ path: "/tmp/shots/formulaire-390.png" });
  const boite = await apercu.boundingBox();
  const libelles = await page.locator(".keldra-formulaire__libelle").evaluateAll((elements) =>
    elements.map((e) => {
      const r = e.getBoundingClientRect();
      return { texte: e.textContent ?? "", x: r.x, y: r.y, droite: r.right, bas: r.bottom };
    }),
  );
  if (!boite) throw new Error("aperçu absent");
  const couverts = libelles.filter(
    (l) => l.x < boite.x + boite.width && boite.x < l.droite && l.y < boite.y + boite.height && boite.y < l.bas,
  );
  expect(couverts.map((l) => l.texte)).toEqual([]);
});
