import { expect, test, type Page } from "@playwright/test";
import { creerProprietaire } from "./module-outils";

const MODULE = "Adhérents & Abonnements mensuels";
const ESPACE = "\u00A0";

/** The member records as stored, straight from the database. */
function abonnesStockes(page: Page): Promise<Record<string, unknown>[]> {
  return page.evaluate(
    () =>
      new Promise<Record<string, unknown>[]>((resoudre, rejeter) => {
        const ouverture = indexedDB.open("keldra_com_keldra_gymora");
        ouverture.onerror = () => rejeter(ouverture.error);
        ouverture.onsuccess = () => {
          const base = ouverture.result;
          const lecture = base.transaction("abonnes_salle_fitness").objectStore("abonnes_salle_fitness").getAll();
          lecture.onerror = () => rejeter(lecture.error);
          lecture.onsuccess = () => {
            base.close();
            resoudre(lecture.result as Record<string, unknown>[]);
          };
        };
      }),
  );
}

test("an amount typed with grouped thousands and a decimal comma is stored as that amount", async ({ page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  await creerProprietaire(page);
  await page.getByRole("button", { name: MODULE }).first().click();
  await page.getByRole("button", { name: "Ajouter Abonnement client" }).click();

  await page.getByLabel("Nom de l'adhérent").fill("Mme Clarisse Mboungou");
  await page.getByLabel("Tél. WhatsApp").fill("06 555 12 34");
  await page.getByLabel("Tarif formule (FCFA)").fill("15000");
  await page.getByLabel("Montant payé (FCFA)").fill("15 000,00");
  await expect(page.getByText(`= 15${ESPACE}000 FCFA`)).toBeVisible();
  await expect(page.getByLabel("Reste à solder (FCFA)")).toHaveValue("0 FCFA");

  await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
  await expect(page.getByText("Enregistrement créé avec succès.")).toBeVisible();
  const [abonne] = await abonnesStockes(page);
  expect(abonne).toMatchObject({ nom_client: "Mme Clarisse Mboungou", montant_verse: 15000, reste_a_payer: 0 });
});
