// First start and PIN lock in the real window: the owner is created, the dashboard opens, and the
// session locks and unlocks with the PIN.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { By } from "selenium-webdriver";
import { attendreTexte, bouton, champ, creerProprietaire } from "./interactions.mjs";
import { startDesktopSession } from "./session.mjs";

const PIN = "314159";

describe("first start and PIN lock in the window", () => {
  let session;
  before(async () => {
    session = await startDesktopSession();
  });
  after(async () => {
    await session?.stop();
  });

  it("creates the owner and opens the dashboard", async () => {
    const { driver } = session;
    await creerProprietaire(driver, PIN, "Salle Olympe");
    await attendreTexte(driver, "Session : proprietaire (Propriétaire)");
  });

  it("locks, refuses a wrong PIN, then unlocks with the PIN", async () => {
    const { driver } = session;
    await driver.findElement(By.css('button[aria-label="Verrouiller la session"]')).click();
    await attendreTexte(driver, "Session verrouillée manuellement.");

    const pin = await champ(driver, "Code PIN (6 chiffres) *");
    await pin.sendKeys("000000");
    await (await bouton(driver, "Déverrouiller l'application")).click();
    await attendreTexte(driver, "Code PIN incorrect. Veuillez réessayer.");

    for (const chiffre of PIN) await (await bouton(driver, chiffre)).click();
    await (await bouton(driver, "OK")).click();
    await attendreTexte(driver, "Accueil — Salle Olympe");
    assert.equal(await driver.executeScript("return sessionStorage.getItem('keldra-session-uid') !== null"), true);
  });
});
