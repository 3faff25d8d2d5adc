import { expect, test } from "@playwright/test";
import { creerProprietaire } from "./module-outils";

const MODULE = "Adhérents & Abonnements mensuels";
const NOTE = "Genou droit fragile, pas de squats lourds";

test("a record's WhatsApp goes to the member's own number, without the staff's notes", async ({ page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  // The browser has no network: the opened link is answered here and read from the new page.
  await page.context().route("https://wa.me/**", (route) => route.fulfill({ status: 200, contentType: "text/html", body: "<p>WhatsApp</p>" }));
  await creerProprietaire(page);
  await page.getByRole("button", { name: MODULE }).first().click();
  await page.getByRole("button", { name: "Ajouter Abonnement client" }).click();

  const taper = async (libelle: string, texte: string) => {
    await page.getByRole("textbox", { name: libelle, exact: true }).click();
    await page.keyboard.type(texte);
  };
  await taper("Nom de l'adhérent", "Mme Clarisse Mboungou");
  await taper("Tél. WhatsApp", "06 555 12 34");
  await taper("Tarif formule (FCFA)", "15000");
  await taper("Montant payé (FCFA)", "10000");
  await taper("Créneau habituel & antécédents", NOTE);
  await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
  await expect(page.getByText("Enregistrement créé avec succès.")).toBeVisible();

  await page.getByRole("row").filter({ hasText: "Mme Clarisse Mboungou" }).getByRole("button", { name: "Ouvrir" }).click();
  await expect(page.getByRole("heading", { name: /^Fiche Abonnement client — ABO-/ })).toBeVisible();
  const ouverture = page.context().waitForEvent("page");
  await page.getByRole("button", { name: "WhatsApp", exact: true }).click();
  const whatsapp = await ouverture;
  await whatsapp.waitForLoadState();

  const lien = new URL(whatsapp.url());
  expect(`${lien.host}${lien.pathname}`).toBe("wa.me/242065551234");
  const texte = lien.searchParams.get("text") ?? "";
  expect(texte).toContain("- Nom de l'adhérent : Mme Clarisse Mboungou");
  expect(texte).not.toContain("Genou");
  expect(texte).not.toContain("Créneau habituel");
  await expect(page.getByText("WhatsApp ouvert avec le récapitulatif de la fiche.")).toBeVisible();
});
