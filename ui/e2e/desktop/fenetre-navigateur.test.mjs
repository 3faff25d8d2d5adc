// The application as the browser window (--window=browser) in Debian's Chromium, driven through its
// DevTools as a user's session would be: first start, a record saved, a PDF saved into Documents,
// Wi-Fi sharing, saves that survive killing every process, and the host ending with its window.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, it } from "node:test";
import { freeLoopbackPort, processGroup, waitUntil } from "./session.mjs";
import { startBrowserWindow } from "./session-navigateur.mjs";

const ATTENTE_MS = 20_000;
// The first PDF loads the generator and its fonts: give it more than a screen change.
const RENDU_MS = 90_000;
const PIN = "314159";
const BASE = "keldra_com_keldra_gymora";

/** First start: the owner with this PIN and the organisation's name, typed, up to the dashboard. */
async function creerProprietaire(page, structure) {
  await page.getByText("Initialisation de l'appareil maître").waitFor({ timeout: ATTENTE_MS });
  await page.getByLabel("Code PIN personnel (6 chiffres) *").pressSequentially(PIN);
  await page.getByLabel("Confirmer le code PIN *").pressSequentially(PIN);
  await page.getByRole("button", { name: "Configurer ma structure" }).click();
  await page.getByLabel("Nom de votre structure").pressSequentially(structure);
  await page.getByRole("button", { name: "Créer le compte et démarrer" }).click();
  await page.getByText(`Accueil — ${structure}`).waitFor({ timeout: ATTENTE_MS });
}

/** One subscription typed into module 1's form and saved, up to the application's acknowledgement. */
async function enregistrerAbonne(page, nom) {
  await page.getByRole("button", { name: "Adhérents & Abonnements mensuels" }).first().click();
  await page.getByRole("button", { name: "Ajouter Abonnement client" }).click();
  await page.getByLabel("Nom de l'adhérent").pressSequentially(nom);
  await page.getByLabel("Tél. WhatsApp").pressSequentially("06 555 12 34");
  await page.getByLabel("Tarif formule (FCFA)").pressSequentially("15000");
  await page.getByLabel("Montant payé (FCFA)").pressSequentially("15000");
  await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
  await page.getByText("Enregistrement créé avec succès.").waitFor({ timeout: ATTENTE_MS });
}

/** The names of the subscriptions stored in the window's database. */
const abonnesStockes = (page) =>
  page.evaluate(
    (nomBase) =>
      new Promise((resoudre, rejeter) => {
        const ouverture = indexedDB.open(nomBase);
        ouverture.onerror = () => rejeter(ouverture.error);
        ouverture.onsuccess = () => {
          const base = ouverture.result;
          const lecture = base.transaction("abonnes_salle_fitness").objectStore("abonnes_salle_fitness").getAll();
          lecture.onsuccess = () => {
            base.close();
            resoudre(lecture.result.map((r) => r.nom_client));
          };
          lecture.onerror = () => rejeter(lecture.error);
        };
      }),
    BASE,
  );

describe("the browser window", () => {
  it("starts on the first-start assistant, saves a record and a PDF into Documents, shares over Wi-Fi", async () => {
    const fenetre = await startBrowserWindow();
    try {
      const { page, folders, origin } = fenetre;
      const [lancement] = fenetre.browserArguments();
      assert.match(lancement[0], new RegExp(`^--app=${origin}/_keldra/ouvrir\\?jeton=[0-9a-f]{64}$`));
      assert.equal(lancement[1], `--user-data-dir=${join(folders.data, "com.keldra.gymora", "navigateur")}`);
      assert.equal(await page.title(), "KELDRA Gymora");

      await creerProprietaire(page, "Salle Étoile <b>");
      await enregistrerAbonne(page, "Mme Clarisse Mboungou");
      assert.deepEqual(await abonnesStockes(page), ["Mme Clarisse Mboungou"]);

      await page.getByRole("button", { name: "Audit" }).click();
      const apercu = page.getByRole("button", { name: "Aperçu & PDF A4" });
      await apercu.click({ timeout: ATTENTE_MS });
      await page.getByText("JOURNAL D'AUDIT CHAÎNÉ SHA-256").first().waitFor({ timeout: ATTENTE_MS });
      await page.getByRole("button", { name: "Enregistrer PDF" }).click();
      const fichier = join(folders.home, "Documents", "KELDRA Gymora", "Journal-Audit-SHA256-fit-landscape.pdf");
      await page.getByText(`Fichier enregistré dans : ${fichier}`).waitFor({ timeout: RENDU_MS });
      assert.ok(existsSync(fichier), `${fichier} absent`);
      const texte = execFileSync("pdftotext", ["-layout", fichier, "-"], { encoding: "utf8" });
      assert.match(texte, /JOURNAL D'AUDIT CHAÎNÉ SHA-256/);
      assert.match(texte, /Salle Étoile <b>/);

      // Wi-Fi sharing from this window: the host's server on 47820 answers as the main device.
      await page.keyboard.press("Escape");
      await page.getByRole("button", { name: "Équipe" }).first().click();
      await page.getByRole("button", { name: "Activer le partage Wi-Fi local" }).click();
      await page.getByText("Partage Wi-Fi local actif sur ").waitFor({ timeout: ATTENTE_MS });
      const port = (await page.locator("body").innerText()).match(/Partage Wi-Fi local actif sur http:\/\/[^:\s]+:(\d+)/)?.[1];
      const info = await (await fetch(`http://127.0.0.1:${port}/api/wifi/info`)).json();
      assert.equal(info.mode_principal, true);
      assert.equal(info.structure_nom, "Salle Étoile <b>");
      await page.getByRole("button", { name: "Arrêter le partage Wi-Fi" }).click();
    } finally {
      await fenetre.stop();
    }
  });

  it("keeps a record acknowledged just before the host and its browser are killed", async () => {
    const storage = mkdtempSync(join(tmpdir(), "keldra-fenetre-"));
    const port = await freeLoopbackPort();
    try {
      const avant = await startBrowserWindow({ storage, port });
      try {
        await creerProprietaire(avant.page, "Salle Kintélé");
        await enregistrerAbonne(avant.page, "M. Fabrice Moukoko");
        await avant.killAll();
      } finally {
        await avant.stop();
      }
      const apres = await startBrowserWindow({ storage, port });
      try {
        assert.deepEqual(await abonnesStockes(apres.page), ["M. Fabrice Moukoko"]);
      } finally {
        await apres.stop();
      }
    } finally {
      rmSync(storage, { recursive: true, force: true });
    }
  });

  it("opens another window when started again, and the host ends when its window is closed", async () => {
    const fenetre = await startBrowserWindow();
    try {
      const { page, browser, origin } = fenetre;
      await page.getByText("Initialisation de l'appareil maître").waitFor({ timeout: ATTENTE_MS });
      assert.equal(await fenetre.startAgain(), 0);
      const pages = () => browser.contexts().flatMap((c) => c.pages()).filter((p) => p.url() === `${origin}/`);
      await waitUntil(() => pages().length === 2, ATTENTE_MS, "seconde fenêtre");
      const seconde = pages().find((p) => p !== page);
      await seconde.getByText("Initialisation de l'appareil maître").waitFor({ timeout: ATTENTE_MS });

      for (const p of pages()) await p.close();
      const fin = await Promise.race([fenetre.ended, new Promise((r) => setTimeout(() => r("toujours là"), 8_000))]);
      assert.deepEqual(fin, { code: 0, signal: null });
      await waitUntil(() => processGroup(fenetre.pgid).length === 0, 5_000, "navigateur encore ouvert");
    } finally {
      await fenetre.stop();
    }
  });
});
