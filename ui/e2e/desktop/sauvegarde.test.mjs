// An encrypted backup written by the real window: the host saves it into the Documents folder and
// an independent implementation (Python's cryptography) decrypts it to the organisation's data.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { By } from "selenium-webdriver";
import { attendreTexte, bouton, champ, creerProprietaire } from "./interactions.mjs";
import { REPO_ROOT, startDesktopSession } from "./session.mjs";

const PHRASE = "phrase du coffre 2026";
// One PBKDF2 derivation at 600 000 rounds and the save: more than a screen change.
const CHIFFREMENT_MS = 60_000;

describe("encrypted backup from the window", () => {
  let session;
  before(async () => {
    session = await startDesktopSession();
  });
  after(async () => {
    await session?.stop();
  });

  it("saves the backup into Documents, where another implementation decrypts it", async () => {
    const { driver, folders } = session;
    await creerProprietaire(driver, "161803", "Salle Kintélé");
    await (await bouton(driver, "Charger des exemples (5 modules)")).click();
    // The button goes once the samples are counted: the backup then holds them.
    await driver.wait(
      async () => !String(await driver.executeScript("return document.body.innerText")).includes("Charger des exemples"),
      20_000,
      "exemples jamais chargés",
    );
    await driver.findElement(By.css('button[aria-label="Paramètres"]')).click();
    await (await bouton(driver, "Exporter sauvegarde AES-256-GCM")).click();
    const phrase = await champ(driver, "Phrase secrète *");
    await phrase.sendKeys(PHRASE);
    assert.equal(await phrase.getAttribute("value"), PHRASE);
    await (await bouton(driver, "Chiffrer et enregistrer")).click();
    const texte = async () => String(await driver.executeScript("return document.body.innerText"));
    try {
      await driver.wait(async () => (await texte()).includes("Fichier enregistré dans :"), CHIFFREMENT_MS);
    } catch {
      assert.fail(`sauvegarde jamais enregistrée ; à l'écran :\n${(await texte()).slice(-800)}`);
    }
    const dossier = join(folders.home, "Documents", "KELDRA Gymora");
    const fichiers = readdirSync(dossier).filter((f) => /^fit-sauvegarde-\d+\.keldra\.json$/.test(f));
    assert.equal(fichiers.length, 1, `sauvegarde absente de ${dossier}`);
    const lecteur = join(REPO_ROOT, "ui", "src", "safety", "sauvegarde", "interop.py");
    const clair = execFileSync("python3", [lecteur, "dechiffrer", PHRASE], { input: readFileSync(join(dossier, fichiers[0])) });
    const charge = JSON.parse(clair.toString("utf8"));
    assert.equal(charge.structure.nomOrganisme, "Salle Kintélé");
    assert.equal(charge.caisse_salle_fitness.length, 3);
  });
});
