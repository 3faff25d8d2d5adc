// Automatic backups on the main device, with the real host behind the page: the built program started
// with "--bridge-stdio" on a scratch home folder answers the page's commands, so the backups land in
// that home's Documents folder as they would on the gym's laptop.
import { spawn } from "node:child_process";
import { existsSync, mkdtempSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createInterface } from "node:readline";
import { expect, test, type Page } from "@playwright/test";
import { PROGRAMME_HOTE } from "./hote-wifi";
import { creerProprietaire, entreesJournal, PIN } from "./module-outils";

const PHRASE = "Le club ouvre à 6 h";
const MODULE = "Adhérents & Abonnements mensuels";

function lancerHote(maison: string) {
  if (!existsSync(PROGRAMME_HOTE)) throw new Error(`${PROGRAMME_HOTE} absent : lancez « make build ».`);
  const processus = spawn(PROGRAMME_HOTE, ["--bridge-stdio"], { env: { ...process.env, HOME: maison, XDG_DATA_HOME: join(maison, "data") }, stdio: ["pipe", "pipe", "pipe"] });
  const enAttente: Array<(ligne: Record<string, unknown>) => void> = [];
  createInterface({ input: processus.stdout }).on("line", (ligne) => enAttente.shift()?.(JSON.parse(ligne) as Record<string, unknown>));
  const commande = (cmd: string, args: Record<string, unknown>) =>
    new Promise<string | null>((resoudre, rejeter) => {
      enAttente.push((reponse) => ("erreur" in reponse ? rejeter(new Error(String(reponse.erreur))) : resoudre(reponse.ok as string | null)));
      processus.stdin.write(JSON.stringify({ cmd, args }) + "\n");
    });
  const fin = new Promise<void>((resoudre) => processus.once("exit", () => resoudre()));
  return { commande, fermer: () => (processus.stdin.end(), fin) };
}

async function avecHote(page: Page, maison: string) {
  const hote = lancerHote(maison);
  await page.exposeFunction("__keldraHoteDeTest", (cmd: string, args: Record<string, unknown>) => hote.commande(cmd, args));
  await page.addInitScript(() => {
    const appel = (window as unknown as { __keldraHoteDeTest: (c: string, a: unknown) => Promise<string | null> }).__keldraHoteDeTest;
    window.keldraHote = { invoke: (commande, args) => appel(commande, args), plateforme: "linux" };
  });
  return hote;
}

async function ouvrirParametres(page: Page) {
  await page.getByRole("button", { name: "Paramètres", exact: true }).click();
  await expect(page.getByRole("heading", { name: "Paramètres" })).toBeVisible();
}

async function deverrouiller(page: Page) {
  await page.getByRole("button", { name: "Verrouiller la session" }).click();
  await page.getByLabel("Code PIN (6 chiffres) *").pressSequentially(PIN);
  await page.getByRole("button", { name: "Déverrouiller l'application" }).click();
  await expect(page.getByRole("heading", { name: "Accueil — Mon Entreprise" })).toBeVisible();
}

test("automatic backups: turned on once, written into Documents at the first unlock of a day, restored from the folder", async ({ page }) => {
  const maison = mkdtempSync(join(tmpdir(), "keldra-sauvegarde-auto-"));
  const dossier = join(maison, "Documents", "KELDRA Gymora", "Sauvegardes");
  const sauvegardes = () => (existsSync(dossier) ? readdirSync(dossier).sort() : []);
  const hote = await avecHote(page, maison);
  try {
    await creerProprietaire(page);
    await page.getByRole("button", { name: "Charger des exemples (5 modules)" }).click();
    await ouvrirParametres(page);

    await page.getByRole("button", { name: "Activer la sauvegarde automatique" }).click();
    const choix = page.getByRole("dialog", { name: "Activer la sauvegarde automatique" });
    await choix.getByLabel("Phrase secrète *", { exact: true }).pressSequentially("court");
    await choix.getByLabel("Confirmer la phrase secrète *").pressSequentially("court");
    await choix.getByRole("button", { name: "Continuer" }).click();
    await expect(choix.getByText("La phrase secrète doit contenir au moins 10 caractères.")).toBeVisible();
    await choix.getByLabel("Phrase secrète *", { exact: true }).fill("");
    await choix.getByLabel("Phrase secrète *", { exact: true }).pressSequentially(PHRASE);
    await choix.getByLabel("Confirmer la phrase secrète *").fill("");
    await choix.getByLabel("Confirmer la phrase secrète *").pressSequentially(`${PHRASE}.`);
    await choix.getByRole("button", { name: "Continuer" }).click();
    await expect(choix.getByText("Les deux phrases secrètes ne sont pas identiques.")).toBeVisible();
    await choix.getByLabel("Confirmer la phrase secrète *").press("End");
    await choix.getByLabel("Confirmer la phrase secrète *").press("Backspace");
    await choix.getByRole("button", { name: "Continuer" }).click();

    const montree = page.getByRole("alertdialog", { name: "Notez votre phrase secrète" });
    await expect(montree.getByText(PHRASE, { exact: true })).toBeVisible();
    await expect(montree.getByText(/seul moyen de restaurer/)).toBeVisible();
    expect(sauvegardes()).toEqual([]);
    await montree.getByRole("button", { name: "J'ai noté ma phrase secrète" }).click();
    await expect(page.getByText(/^Sauvegarde automatique activée\. Première sauvegarde : .*\/Documents\/KELDRA Gymora\/Sauvegardes\/fit-sauvegarde-auto-\d+\.keldra\.json$/)).toBeVisible({
      timeout: 30_000,
    });
    await expect(montree).toHaveCount(0);
    expect(sauvegardes()).toEqual([expect.stringMatching(/^fit-sauvegarde-auto-\d+\.keldra\.json$/)]);
    expect(await entreesJournal(page, "ACTIVATION_SAUVEGARDE_AUTO")).toEqual([{ cible: "sauvegarde_automatique", details: "Documents/KELDRA Gymora/Sauvegardes" }]);
    // Shown once: nothing on the screen or in the page's storage holds it any more.
    await expect(page.getByText(PHRASE)).toHaveCount(0);
    expect(await page.evaluate(() => JSON.stringify(localStorage) + JSON.stringify(sessionStorage))).not.toContain(PHRASE);

    // The same day, an unlock writes nothing more; the next day's first one does.
    await deverrouiller(page);
    await expect(page.getByText(/^Dernière sauvegarde : aujourd'hui \d{2}:\d{2}$/)).toBeVisible();
    await page.waitForTimeout(500);
    expect(sauvegardes()).toHaveLength(1);
    const [premiere] = sauvegardes();
    const demain = new Date(Date.now() + 86_400_000);
    await page.clock.setFixedTime(demain);
    await deverrouiller(page);
    await expect.poll(sauvegardes, { timeout: 30_000 }).toHaveLength(2);
    await expect(page.getByText(/^Dernière sauvegarde : aujourd'hui \d{2}:\d{2}$/)).toBeVisible();

    // A record added after the backups, then the first backup restored from the folder.
    await page.getByRole("button", { name: MODULE }).first().click();
    await page.getByRole("button", { name: "Ajouter Abonnement client" }).click();
    await page.getByLabel("Nom de l'adhérent").pressSequentially("Mme Après Sauvegarde");
    await page.getByLabel("Tél. WhatsApp").pressSequentially("06 555 12 34");
    await page.getByLabel("Tarif formule (FCFA)").pressSequentially("15000");
    await page.getByLabel("Montant payé (FCFA)").pressSequentially("15000");
    await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
    await expect(page.getByText("4 éléments dont 3 exemples", { exact: true })).toBeVisible();

    await ouvrirParametres(page);
    const fichier = page.waitForEvent("filechooser");
    await page.getByRole("button", { name: "Restaurer sauvegarde" }).click();
    await (await fichier).setFiles(join(dossier, premiere!));
    const restauration = page.getByRole("dialog", { name: "Sauvegarde chiffrée AES-256-GCM" });
    await expect(restauration.getByText(/^Sauvegarde du \d{2}\/\d{2}\/\d{4} — les fiches saisies depuis seront remplacées\.$/)).toBeVisible();
    await restauration.getByLabel("Phrase secrète *").pressSequentially("pas la bonne phrase");
    await restauration.getByRole("button", { name: "Déchiffrer et restaurer" }).click();
    await expect(restauration.getByText("Phrase secrète incorrecte ou fichier de sauvegarde invalide.")).toBeVisible({ timeout: 30_000 });
    await restauration.getByLabel("Phrase secrète *").fill("");
    await restauration.getByLabel("Phrase secrète *").pressSequentially(PHRASE);
    await restauration.getByRole("button", { name: "Déchiffrer et restaurer" }).click();
    await expect(restauration).toHaveCount(0, { timeout: 30_000 });
    await expect(page.getByText(/^Sauvegarde restaurée : \d+ module\(s\), 15 fiche\(s\)\.$/)).toBeVisible();

    await page.getByRole("button", { name: MODULE }).first().click();
    await expect(page.getByText("3 éléments dont 3 exemples")).toBeVisible();
    await expect(page.getByText("Mme Après Sauvegarde")).toHaveCount(0);

    // Turned off: the files stay, no new one comes, and the journal says who stopped them.
    await ouvrirParametres(page);
    await page.getByRole("button", { name: "Désactiver la sauvegarde automatique" }).click();
    await expect(page.getByText("Sauvegarde automatique désactivée : les sauvegardes déjà écrites restent dans le dossier.")).toBeVisible();
    await expect(page.getByRole("button", { name: "Activer la sauvegarde automatique" })).toBeVisible();
    expect(await entreesJournal(page, "DESACTIVATION_SAUVEGARDE_AUTO")).toHaveLength(1);
    await page.clock.setFixedTime(new Date(demain.getTime() + 86_400_000));
    await deverrouiller(page);
    await expect(page.getByText(/^Dernière sauvegarde/)).toHaveCount(0);
    await page.waitForTimeout(500);
    expect(sauvegardes()).toHaveLength(2);
  } finally {
    await hote.fermer();
    rmSync(maison, { recursive: true, force: true });
  }
});
