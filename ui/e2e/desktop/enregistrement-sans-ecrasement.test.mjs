// A document of fixed name saved twice from the real window: the host keeps the first file and
// writes the second beside it under a numbered name, and the status line names the file written.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { attendreTexte, bouton, creerProprietaire } from "./interactions.mjs";
import { startDesktopSession } from "./session.mjs";

// The first PDF loads the generator and its fonts: give it more than a screen change.
const RENDU_MS = 90_000;

describe("the same document saved twice from the window", () => {
  let session;
  before(async () => {
    session = await startDesktopSession();
  });
  after(async () => {
    await session?.stop();
  });

  it("keeps the first file and names the second one in the status line", async () => {
    const { driver, folders } = session;
    const dossier = join(folders.home, "Documents", "KELDRA Gymora");
    const premier = join(dossier, "Journal-Audit-SHA256-fit-landscape.pdf");
    const second = join(dossier, "Journal-Audit-SHA256-fit-landscape (2).pdf");
    const texte = async () => String(await driver.executeScript("return document.body.innerText"));
    const attendreMessage = async (chemin) => {
      try {
        await driver.wait(async () => (await texte()).includes(`Fichier enregistré dans : ${chemin}`), RENDU_MS);
      } catch {
        assert.fail(`« ${chemin} » jamais annoncé ; à l'écran :\n${(await texte()).slice(-600)}`);
      }
    };

    await creerProprietaire(driver, "314159", "Salle Mpila");
    await (await bouton(driver, "Audit")).click();
    const apercu = await bouton(driver, "Aperçu & PDF A4");
    await driver.wait(() => apercu.isEnabled(), 20_000, "aperçu jamais disponible");
    await apercu.click();
    await attendreTexte(driver, "JOURNAL D'AUDIT CHAÎNÉ SHA-256");

    await (await bouton(driver, "Enregistrer PDF")).click();
    await attendreMessage(premier);
    const octetsPremier = readFileSync(premier);

    const enregistrer = await bouton(driver, "Enregistrer PDF");
    await driver.wait(() => enregistrer.isEnabled(), 20_000, "« Enregistrer PDF » jamais rendu");
    await enregistrer.click();
    await attendreMessage(second);

    assert.deepEqual(readdirSync(dossier).sort(), [
      "Journal-Audit-SHA256-fit-landscape (2).pdf",
      "Journal-Audit-SHA256-fit-landscape.pdf",
    ]);
    assert.ok(readFileSync(premier).equals(octetsPremier), "le premier fichier a changé");
    for (const fichier of [premier, second]) {
      assert.match(execFileSync("pdftotext", ["-layout", fichier, "-"], { encoding: "utf8" }), /Salle Mpila/);
    }
  });
});
