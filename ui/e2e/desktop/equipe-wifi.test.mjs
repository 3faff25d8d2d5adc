// The team over the gym's Wi-Fi with both sides real: the owner in the application window, a coach
// in Chromium against the window's own server on 127.0.0.1. The coach joins with the invitation
// code, personalises the first access, adds a member that reaches the owner's register, signs out
// and back in with the personal secrets typed on the keyboard; works on while the server is stopped
// and sees the change delivered once it is back; and is sent back to the join screen when the owner
// revokes the account. A reader's upsert sent by hand is refused. When the owner closes and reopens
// the application, sharing comes back on the same address and a phone's kept change arrives.
import assert from "node:assert/strict";
import { pbkdf2Sync } from "node:crypto";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { chromium } from "playwright-core";
import { By } from "selenium-webdriver";
import { attendreTexte, bouton, champ, creerProprietaire } from "./interactions.mjs";
import { inPage, REPO_ROOT, startDesktopSession } from "./session.mjs";

const MODULE = "Adhérents & Abonnements mensuels";
const TABLE = "abonnes_salle_fitness";
const ARGS_CHROMIUM = JSON.parse(readFileSync(join(REPO_ROOT, "ui", "e2e", "chromium-args.json"), "utf8"));
const BASE = "keldra_com_keldra_gymora";

const texteFenetre = async (driver) => String(await driver.executeScript("return document.body.innerText"));

/** Waits until the window's text includes `morceau`; the time it took, in ms. */
async function attendreDansFenetre(driver, morceau, delaiMs) {
  const debut = Date.now();
  try {
    await driver.wait(async () => (await texteFenetre(driver)).includes(morceau), delaiMs);
  } catch {
    assert.fail(`« ${morceau} » absent de la fenêtre après ${delaiMs} ms ; à l'écran :\n${(await texteFenetre(driver)).slice(-1200)}`);
  }
  return Date.now() - debut;
}

/** The window's journal entries written in this user's name. */
async function journalDe(driver, utilisateur) {
  const lu = await inPage(
    driver,
    (nomBase, qui) =>
      new Promise((resoudre, rejeter) => {
        const ouverture = indexedDB.open(nomBase);
        ouverture.onerror = () => rejeter(String(ouverture.error));
        ouverture.onsuccess = () => {
          const base = ouverture.result;
          const lecture = base.transaction("journal").objectStore("journal").getAll();
          lecture.onsuccess = () => {
            base.close();
            resoudre(lecture.result.filter((e) => e.utilisateur === qui).map((e) => `${e.action} ${e.cible}`));
          };
        };
      }),
    BASE,
    utilisateur,
  );
  assert.ok(!lu.error, String(lu.error));
  return lu.value;
}

async function nombreEnregistrements(driver) {
  const lu = await inPage(
    driver,
    (nomBase, table) =>
      new Promise((resoudre) => {
        const ouverture = indexedDB.open(nomBase);
        ouverture.onsuccess = () => {
          const base = ouverture.result;
          const lecture = base.transaction(table).objectStore(table).count();
          lecture.onsuccess = () => {
            base.close();
            resoudre(lecture.result);
          };
        };
      }),
    BASE,
    TABLE,
  );
  return lu.value;
}

/** Starts sharing from the team screen; the server's address on this machine's loopback. */
async function activerPartage(driver) {
  await (await bouton(driver, "Activer le partage Wi-Fi local")).click();
  await attendreTexte(driver, "Partage Wi-Fi local actif sur ");
  // A new profile serves on 47820; a port held by another program refuses the start instead of moving.
  const port = (await texteFenetre(driver)).match(/Partage Wi-Fi local actif sur http:\/\/[^:\s]+:(\d+)/)?.[1];
  assert.ok(port, "adresse du serveur absente");
  return `http://127.0.0.1:${port}`;
}

async function allerEquipe(driver) {
  await (await bouton(driver, "Équipe")).click();
  await attendreTexte(driver, "Partage Wi-Fi local multi-appareils");
}

/** Fills the creation card and returns the invitation code shown. */
async function creerCollaborateur(driver, { nom, identifiant, pin, motDePasse, role }) {
  await (await champ(driver, "Nom complet *")).sendKeys(nom);
  await (await champ(driver, "Identifiant *")).sendKeys(identifiant);
  await (await champ(driver, "PIN (6 chiffres) *")).sendKeys(pin);
  await (await champ(driver, "Mot de passe *")).sendKeys(motDePasse);
  if (role) {
    const choix = await champ(driver, "Rôle");
    await choix.findElement(By.css(`option[value="${role}"]`)).click();
  }
  await (await bouton(driver, "Créer collaborateur & invitation 15 min")).click();
  await attendreTexte(driver, "Collaborateur créé (premier accès protégé).");
  // The message stays from an earlier creation: the invitation on display must be this account's.
  await attendreTexte(driver, `Bonjour *${nom}*`);
  const code = await driver.findElement(By.css(".keldra-equipe__code")).getText();
  assert.match(code, /^\d{6}$/);
  return code;
}

/** The first access on the phone, every secret typed on the keyboard: [password, PIN] each time. */
async function personnaliserPremierAcces(page, { initiaux, personnels }) {
  await page.getByLabel("Mot de passe initial (remis par le Propriétaire) *").pressSequentially(initiaux[0]);
  await page.getByLabel("Code PIN initial à 6 chiffres *").pressSequentially(initiaux[1]);
  await page.getByLabel("Nouveau mot de passe personnel (6+ car.) *").pressSequentially(personnels[0]);
  await page.getByLabel("Confirmer le nouveau mot de passe *").pressSequentially(personnels[0]);
  await page.getByLabel("Nouveau PIN (6 chiffres) *").pressSequentially(personnels[1]);
  await page.getByLabel("Confirmer le nouveau PIN *").pressSequentially(personnels[1]);
  await page.getByRole("button", { name: "Enregistrer mes accès et ouvrir l'application" }).click();
}

async function ajouterAdherent(page, nom) {
  await page.getByRole("button", { name: `Ajouter Abonnement client` }).click();
  await page.getByLabel("Nom de l'adhérent *").fill(nom);
  await page.getByLabel("Tél. WhatsApp *").fill("+242 06 555 12 12");
  await page.getByLabel("Tarif formule (FCFA) *").fill("15000");
  await page.getByLabel("Montant payé (FCFA) *").fill("15000");
  await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
}

describe("team over the Wi-Fi, window and phone", () => {
  let session;
  let navigateur;
  let serveur;
  // Kept across the window's restart, as the owner's profile is.
  const profil = mkdtempSync(join(tmpdir(), "keldra-equipe-"));
  before(async () => {
    session = await startDesktopSession({ storage: profil });
    navigateur = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ARGS_CHROMIUM });
  });
  after(async () => {
    await navigateur?.close();
    await session?.stop();
    rmSync(profil, { recursive: true, force: true });
  });

  it("joins, works online and offline, and is cut off by the owner", async () => {
    const { driver } = session;
    await creerProprietaire(driver, "314159", "Salle Mayombe");
    await allerEquipe(driver);
    serveur = await activerPartage(driver);
    const code = await creerCollaborateur(driver, { nom: "Awa Coach", identifiant: "Awa", pin: "424242", motDePasse: "initial1" });

    const page = await navigateur.newPage({ locale: "fr-FR" });
    await page.goto(`${serveur}/rejoindre-equipe?invite=${code}`);
    await assert.doesNotReject(page.getByLabel("Code d'invitation à 6 chiffres *").waitFor());
    assert.equal(await page.getByLabel("Code d'invitation à 6 chiffres *").inputValue(), code);
    await page.getByRole("button", { name: "Valider le code d'invitation" }).click();
    await page.getByText("Invitation validée pour Awa Coach.").waitFor();
    await personnaliserPremierAcces(page, { initiaux: ["initial1", "424242"], personnels: ["personnel9", "737373"] });
    await page.getByText("Mode collaborateur").waitFor({ timeout: 30_000 });
    await page.getByText("Connecté au Wi-Fi équipe").waitFor();

    // Online: the member reaches the owner's register within 3 s, journaled in the coach's name.
    await (await bouton(driver, MODULE)).click();
    await page.getByRole("button", { name: MODULE }).first().click();
    await ajouterAdherent(page, "Mireille Loemba");
    await page.getByText("Mireille Loemba").first().waitFor();
    await attendreDansFenetre(driver, "Mireille Loemba", 3_000);
    assert.ok((await journalDe(driver, "awa")).some((e) => e.includes(TABLE)), "aucune entrée de journal au nom de awa");

    // Signed out, the coach comes back with the personal secrets, typed on the keyboard.
    await page.getByRole("button", { name: "Déconnexion", exact: true }).click();
    await page.getByText("Vous avez été déconnecté de l'équipe.").waitFor();
    await page.getByRole("tab", { name: "Connexion directe" }).click();
    await page.getByLabel("Identifiant collaborateur *").pressSequentially("awa");
    await page.getByLabel("Mot de passe personnel *").pressSequentially("personnel9");
    await page.getByLabel("Code PIN personnel à 6 chiffres *").pressSequentially("737373");
    await page.getByRole("button", { name: "Se connecter à l'équipe" }).click();
    await page.getByText("Connecté au Wi-Fi équipe").waitFor({ timeout: 30_000 });
    await page.getByRole("button", { name: MODULE }).first().click();

    // Offline: the server stops, the change waits in the phone's queue, then arrives.
    await allerEquipe(driver);
    await (await bouton(driver, "Arrêter le partage Wi-Fi")).click();
    await attendreTexte(driver, "Partage Wi-Fi local arrêté.");
    await ajouterAdherent(page, "Jordy Makosso");
    await page.getByText(/1 modification\(s\) gardée\(s\) sur ce téléphone/).waitFor({ timeout: 15_000 });
    await page.getByText("Appareil maître injoignable").waitFor();
    // Back on the same port: the phone's page keeps talking to the address it was loaded from.
    assert.equal(await activerPartage(driver), serveur);
    await page.getByText("Connecté au Wi-Fi équipe").waitFor({ timeout: 15_000 });
    await page.getByText(/modification\(s\) gardée\(s\)|opération\(s\) en attente/).waitFor({ state: "detached", timeout: 15_000 });
    await driver.wait(async () => (await nombreEnregistrements(driver)) === 2, 10_000, "la fiche hors ligne n'est jamais arrivée");

    // Revoked: the phone is back on the join screen at its next cycle.
    const revoquer = await driver.findElement(By.xpath(`//tr[contains(., "awa")]//button[normalize-space()="Révoquer"]`));
    await revoquer.click();
    await attendreTexte(driver, "Accès de awa révoqué immédiatement.");
    await page.getByRole("heading", { name: /Rejoindre l'équipe|Connexion collaborateur/ }).waitFor({ timeout: 5_000 });
    await page.getByText(/révoqu/i).first().waitFor();
  });

  it("refuses a reader's upsert sent by hand, and the main device keeps its records", async () => {
    const { driver } = session;
    const code = await creerCollaborateur(driver, { nom: "Léa Lecture", identifiant: "lea", pin: "515151", motDePasse: "lecture1", role: "lecteur" });
    const poster = (chemin, corps, jeton) =>
      fetch(`${serveur}${chemin}`, {
        method: "POST",
        headers: { "Content-Type": "application/json", ...(jeton ? { Authorization: `Bearer ${jeton}` } : {}) },
        body: JSON.stringify(corps),
      });
    const rejoint = await (await poster("/api/wifi/rejoindre", { code, device_label: "Navigateur collaborateur" })).json();
    assert.equal(rejoint.ok, true, JSON.stringify(rejoint));
    const hache = (secret, sel) => pbkdf2Sync(Buffer.from(secret, "utf8"), Buffer.from(sel, "hex"), 600_000, 32, "sha256").toString("hex");
    const nouveauSel = "00112233445566778899aabbccddeeff";
    const connexion = await (
      await poster("/api/wifi/login", {
        identifiant: "lea",
        pin_hash_hex: hache("515151", rejoint.sel_hex),
        mot_de_passe_hash_hex: hache("lecture1", rejoint.sel_hex),
        code_invite: code,
        nouveau_sel_hex: nouveauSel,
        nouveau_pin_hash_hex: hache("626262", nouveauSel),
        nouveau_mdp_hash_hex: hache("lecture22", nouveauSel),
        device_label: "Navigateur collaborateur",
      })
    ).json();
    assert.ok(connexion.token, JSON.stringify(connexion));
    const avant = await nombreEnregistrements(driver);
    const reponse = await poster(
      "/api/wifi/mutate",
      {
        op_uuid: "9f1c3a52-0000-4000-8000-000000000001",
        type: "upsert",
        table: TABLE,
        record: { id: "intrus-1", nom_client: "Intrus", version_enregistrement: 1 },
        cree_le: new Date().toISOString(),
      },
      connexion.token,
    );
    assert.equal(reponse.status, 403);
    // Two cycles of the owner's window: nothing arrives.
    await new Promise((r) => setTimeout(r, 4_500));
    assert.equal(await nombreEnregistrements(driver), avant);
    assert.ok(!(await texteFenetre(driver)).includes("Intrus"));
  });

  it("after a restart, the main device serves on the same address and receives the change a phone kept meanwhile", async () => {
    const code = await creerCollaborateur(session.driver, { nom: "Bruno Accueil", identifiant: "bruno", pin: "252525", motDePasse: "initial2", role: "operateur" });
    const page = await navigateur.newPage({ locale: "fr-FR" });
    await page.goto(`${serveur}/rejoindre-equipe?invite=${code}`);
    await page.getByRole("button", { name: "Valider le code d'invitation" }).click();
    await personnaliserPremierAcces(page, { initiaux: ["initial2", "252525"], personnels: ["accueil77", "868686"] });
    await page.getByText("Connecté au Wi-Fi équipe").waitFor({ timeout: 30_000 });
    await page.getByRole("button", { name: MODULE }).first().click();
    await page.getByRole("button", { name: "Ajouter Abonnement client" }).waitFor();
    const avant = await nombreEnregistrements(session.driver);

    // The owner closes the application: the phone keeps its change.
    await session.stop();
    await ajouterAdherent(page, "Prisca Ngoma");
    await page.getByText(/1 modification\(s\) gardée\(s\) sur ce téléphone/).waitFor({ timeout: 15_000 });

    session = await startDesktopSession({ storage: profil });
    const { driver } = session;
    await (await champ(driver, "Code PIN (6 chiffres) *")).sendKeys("314159");
    await (await bouton(driver, "Déverrouiller l'application")).click();
    await attendreTexte(driver, "Accueil — Salle Mayombe");
    await allerEquipe(driver);
    assert.equal(await activerPartage(driver), serveur);
    await page.getByText("Connecté au Wi-Fi équipe").waitFor({ timeout: 15_000 });
    await driver.wait(async () => (await nombreEnregistrements(driver)) === avant + 1, 15_000, "la fiche gardée par le téléphone n'est jamais arrivée");
    assert.ok((await journalDe(driver, "bruno")).some((e) => e.includes(TABLE)), "aucune entrée de journal au nom de bruno");
  });
});
