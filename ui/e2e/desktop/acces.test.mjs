// First start and PIN lock in the real window: the owner is created, the dashboard opens, and the
// session locks and unlocks with the PIN.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { By, until } from "selenium-webdriver";
import { startDesktopSession } from "./session.mjs";

const ATTENTE_MS = 20_000;
const PIN = "314159";

const texte = (t) => `normalize-space()=${JSON.stringify(t)}`;
const bouton = (driver, nom) => driver.wait(until.elementLocated(By.xpath(`//button[${texte(nom)}]`)), ATTENTE_MS, `bouton « ${nom} » absent`);

/** The control named by a label, as a user finds it. */
async function champ(driver, libelle) {
  const etiquette = await driver.wait(until.elementLocated(By.xpath(`//label[${texte(libelle)}]`)), ATTENTE_MS, `champ « ${libelle} » absent`);
  return driver.findElement(By.id(await etiquette.getAttribute("for")));
}

const attendreTexte = (driver, morceau) =>
  driver.wait(
    async () => String(await driver.executeScript("return document.body.innerText")).includes(morceau),
    ATTENTE_MS,
    `« ${morceau} » jamais affiché`,
  );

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
    await attendreTexte(driver, "Initialisation de l'appareil maître");
    await (await champ(driver, "Code PIN personnel (6 chiffres) *")).sendKeys(PIN);
    await (await bouton(driver, "Configurer ma structure")).click();
    await (await champ(driver, "Nom de votre structure")).sendKeys("Salle Olympe");
    await (await bouton(driver, "Créer le compte et démarrer")).click();
    await attendreTexte(driver, "Tableau de bord — Salle Olympe");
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
    await attendreTexte(driver, "Tableau de bord — Salle Olympe");
    assert.equal(await driver.executeScript("return sessionStorage.getItem('keldra-session-uid') !== null"), true);
  });
});
