// The daily flow in the real window: a cash-desk sale entered through the form, listed, and
// its record view opened.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { By } from "selenium-webdriver";
import { attendreTexte, bouton, champ, creerProprietaire } from "./interactions.mjs";
import { startDesktopSession } from "./session.mjs";

const MODULE = "Séances à l'unité, Boissons & Caisse";

describe("module workspace in the window", () => {
  let session;
  before(async () => {
    session = await startDesktopSession();
  });
  after(async () => {
    await session?.stop();
  });

  it("records a sale through the form and shows it in the list and its record view", async () => {
    const { driver } = session;
    await creerProprietaire(driver, "271828", "Salle Olympe");
    await (await bouton(driver, MODULE)).click();
    await attendreTexte(driver, "Aucun élément enregistré dans");

    await driver.findElement(By.css('button[aria-label="Ajouter Opération de caisse"]')).click();
    await attendreTexte(driver, "Nouveau · Opération de caisse");
    const ticket = await (await champ(driver, "N° reçu / ticket *")).getAttribute("value");
    assert.match(ticket, new RegExp(`^CAI-${new Date().getFullYear()}-\\d{4}$`));
    await (await champ(driver, "Client / Tiers *")).sendKeys("Frigo accueil (12 bouteilles)");
    await (await champ(driver, "Montant opération (FCFA) *")).sendKeys("6000");
    await (await bouton(driver, "Enregistrer")).click();
    await attendreTexte(driver, "Enregistrement créé avec succès.");
    await attendreTexte(driver, "1 élément");
    await attendreTexte(driver, "6\u00a0000 FCFA");

    // At the window's 1200 px the table scrolls sideways, its "Actions" column out of sight, as a user would find it.
    const ouvrir = await driver.findElement(By.xpath(`//tr[contains(., ${JSON.stringify(ticket)})]//button[normalize-space()="Ouvrir"]`));
    await driver.executeScript("arguments[0].scrollIntoView({ block: 'center', inline: 'center' })", ouvrir);
    await ouvrir.click();
    await attendreTexte(driver, `Fiche Opération de caisse — ${ticket}`);
    await attendreTexte(driver, "Version 1");
  });
});
