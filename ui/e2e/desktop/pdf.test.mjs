// A PDF saved from the real window: the journal's A4 preview renders it (pdfmake in the window's
// own engine) and the host writes it under the Documents folder, where a PDF reader opens it.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { attendreTexte, bouton, creerProprietaire } from "./interactions.mjs";
import { startDesktopSession } from "./session.mjs";

// The first PDF loads the generator and its fonts: give it more than a screen change.
const RENDU_MS = 90_000;

describe("PDF saved from the window", () => {
  let session;
  before(async () => {
    session = await startDesktopSession();
  });
  after(async () => {
    await session?.stop();
  });

  it("saves the audit journal's A4 document into Documents, readable by pdftotext", async () => {
    const { driver, folders } = session;
    await creerProprietaire(driver, "271828", "Salle Étoile <b>");
    await (await bouton(driver, "Audit")).click();
    const apercu = await bouton(driver, "Aperçu & PDF A4");
    await driver.wait(() => apercu.isEnabled(), 20_000, "aperçu jamais disponible");
    await apercu.click();
    await attendreTexte(driver, "JOURNAL D'AUDIT CHAÎNÉ SHA-256");
    await (await bouton(driver, "Enregistrer PDF")).click();
    await driver.wait(
      async () => String(await driver.executeScript("return document.body.innerText")).includes("Fichier enregistré dans :"),
      RENDU_MS,
      "PDF jamais enregistré",
    );
    const fichier = join(folders.home, "Documents", "KELDRA Gymora", "Journal-Audit-SHA256-fit-landscape.pdf");
    assert.ok(existsSync(fichier), `${fichier} absent`);
    assert.match(execFileSync("pdfinfo", [fichier], { encoding: "utf8" }), /Pages:\s+1\b/);
    const texte = execFileSync("pdftotext", ["-layout", fichier, "-"], { encoding: "utf8" });
    assert.match(texte, /JOURNAL D'AUDIT CHAÎNÉ SHA-256/);
    assert.match(texte, /Salle Étoile <b>/);
    assert.match(texte, /INITIALISATION/);
    assert.match(texte, /Page 1 sur 1/);
    assert.doesNotMatch(texte, /A4 Paysage|colonnes/);
  });
});
