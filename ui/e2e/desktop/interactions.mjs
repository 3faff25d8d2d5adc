// Finding things in the window as a user does: by button text, by field label, by text on screen.
import { By, until } from "selenium-webdriver";

export const ATTENTE_MS = 20_000;

const texte = (t) => `normalize-space()=${JSON.stringify(t)}`;

/** The first button with this text that the user can see (drawers keep hidden copies of menu entries). */
export const bouton = (driver, nom) =>
  driver.wait(
    async () => {
      for (const b of await driver.findElements(By.xpath(`//button[${texte(nom)}]`))) {
        if (await b.isDisplayed()) return b;
      }
      return null;
    },
    ATTENTE_MS,
    `bouton « ${nom} » absent`,
  );

/** The control named by a label, as a user finds it. */
export async function champ(driver, libelle) {
  const etiquette = await driver.wait(
    until.elementLocated(By.xpath(`//label[${texte(libelle)}]`)),
    ATTENTE_MS,
    `champ « ${libelle} » absent`,
  );
  return driver.findElement(By.id(await etiquette.getAttribute("for")));
}

export const attendreTexte = (driver, morceau) =>
  driver.wait(
    async () => String(await driver.executeScript("return document.body.innerText")).includes(morceau),
    ATTENTE_MS,
    `« ${morceau} » jamais affiché`,
  );

/** First start: the owner with this PIN and the organisation's name, up to the dashboard. */
export async function creerProprietaire(driver, pin, structure) {
  await attendreTexte(driver, "Initialisation de l'appareil maître");
  await (await champ(driver, "Code PIN personnel (6 chiffres) *")).sendKeys(pin);
  await (await champ(driver, "Confirmer le code PIN *")).sendKeys(pin);
  await (await bouton(driver, "Configurer ma structure")).click();
  await (await champ(driver, "Nom de votre structure")).sendKeys(structure);
  await (await bouton(driver, "Créer le compte et démarrer")).click();
  await attendreTexte(driver, `Accueil — ${structure}`);
}
