// Runner of the first-access benchmark. The host ("--bridge-stdio") serves the built interface and
// its Wi-Fi API on a free loopback port, with one first-access account per round whose initial
// hashes are made here with Node's PBKDF2. Chromium joins with the invitation and sets the personal
// password and PIN, timed from the click on the button to the workspace's banner, on a page whose
// WebCrypto is removed; the reference is the same four derivations (initial PIN and password, new
// PIN and password) through WebCrypto on the same page with WebCrypto, run together as the browser
// allows.
import { pbkdf2Sync, randomBytes } from "node:crypto";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { CHROMIUM, CHROMIUM_ARGS, RACINE, chromium, mediane } from "../commun/navigateur.mjs";
import { lancerHoteStdio, portLibre } from "../lan/hote-stdio.mjs";

const TOURS = 5;
const RATIO_MAX = 2;
const ITERATIONS = 600_000;
const ATTENTE_MS = 120_000;
const INITIAL = { pin: "135790", motDePasse: "remis-1" };
const PERSONNEL = { pin: "864209", motDePasse: "Perso 2026" };

const hacher = (secret, sel) => pbkdf2Sync(Buffer.from(secret, "utf8"), Buffer.from(sel, "hex"), ITERATIONS, 32, "sha256").toString("hex");

/** One first-access account and its invitation per measured sign-in. */
function equipe(nombre) {
  const sel = randomBytes(16).toString("hex");
  const pin = hacher(INITIAL.pin, sel);
  const motDePasse = hacher(INITIAL.motDePasse, sel);
  const comptes = [];
  const invitations = [];
  for (let i = 0; i < nombre; i++) {
    const id = `banc-${i}`;
    comptes.push({ id, identifiant: id, nom_complet: `Banc ${i}`, role: "operateur", sel_hex: sel, pin_hash_hex: pin, mot_de_passe_hash_hex: motDePasse, actif: true, premier_acces: true });
    invitations.push({ code: String(100000 + i), collaborateur_id: id, identifiant: id, nom_complet: `Banc ${i}`, statut: "active", expire_le_ms: Date.now() + 3_600_000 });
  }
  return { comptes, invitations };
}

/**
 * Joins with the code and times the first access, from the click to the workspace's banner, and to
 * the sign-in request that carries the new credentials (the four derivations and the first check).
 */
async function premierAcces(navigateur, adresse, code, sansWebCrypto) {
  const contexte = await navigateur.newContext({ locale: "fr-FR" });
  try {
    if (sansWebCrypto) await contexte.addInitScript(() => Object.defineProperty(globalThis.crypto, "subtle", { value: undefined }));
    const page = await contexte.newPage();
    page.setDefaultTimeout(ATTENTE_MS);
    await page.goto(`${adresse}/rejoindre-equipe?invite=${code}`);
    if ((await page.evaluate(() => Boolean(globalThis.crypto.subtle))) === sansWebCrypto) throw new Error("WebCrypto présent ou absent à tort");
    await page.getByRole("button", { name: "Valider le code d'invitation" }).click();
    await page.getByLabel("Mot de passe initial (remis par le Propriétaire) *").fill(INITIAL.motDePasse);
    await page.getByLabel("Code PIN initial à 6 chiffres *").fill(INITIAL.pin);
    await page.getByLabel("Nouveau mot de passe personnel (6+ car.) *").fill(PERSONNEL.motDePasse);
    await page.getByLabel("Confirmer le nouveau mot de passe *").fill(PERSONNEL.motDePasse);
    await page.getByLabel("Nouveau PIN (6 chiffres) *").fill(PERSONNEL.pin);
    await page.getByLabel("Confirmer le nouveau PIN *").fill(PERSONNEL.pin);
    const derniereConnexion = page.waitForRequest((r) => r.url().endsWith("/api/wifi/login") && JSON.parse(r.postData() ?? "{}").nouveau_sel_hex !== "");
    const debut = await page.evaluate(() => {
      document.querySelector("form button[type=submit]").click();
      return performance.timeOrigin + performance.now();
    });
    const fin = await page.waitForFunction(
      () => (document.body.textContent?.includes("Connecté au Wi-Fi équipe") ? performance.timeOrigin + performance.now() : 0),
      undefined,
      { polling: "raf", timeout: ATTENTE_MS },
    );
    return { total: (await fin.jsonValue()) - debut, derivations: (await derniereConnexion).timing().startTime - debut };
  } finally {
    await contexte.close();
  }
}

/** The four derivations through WebCrypto, all asked at once, on the page the host serves. */
async function quatreDerivationsWebCrypto(navigateur, adresse) {
  const page = await navigateur.newPage();
  try {
    await page.goto(`${adresse}/rejoindre-equipe`);
    return await page.evaluate(async (iterations) => {
      const sel = crypto.getRandomValues(new Uint8Array(16));
      const deriver = async (secret) => {
        const cle = await crypto.subtle.importKey("raw", new TextEncoder().encode(secret), "PBKDF2", false, ["deriveBits"]);
        return crypto.subtle.deriveBits({ name: "PBKDF2", hash: "SHA-256", salt: sel, iterations }, cle, 256);
      };
      const debut = performance.now();
      await Promise.all(["135790", "remis-1", "864209", "Perso 2026"].map(deriver));
      return performance.now() - debut;
    }, ITERATIONS);
  } finally {
    await page.close();
  }
}

const dossier = mkdtempSync(join(tmpdir(), "keldra-banc-premier-acces-"));
const { serve, command } = lancerHoteStdio(join(RACINE, "build", "keldra-gymora"), dossier);
let navigateur;
try {
  const { comptes, invitations } = equipe(2 * TOURS);
  const snapshot = { app_nom: "KELDRA Gymora", app_version: "2.1.0", identifiant_paquet: "com.keldra.gymora", structure: { nomOrganisme: "Salle Atlas" }, comptes, invitations, tables: {}, tombstones: [] };
  const { port } = JSON.parse(await command("demarrer_serveur_wifi", { port: await portLibre(), snapshotJson: JSON.stringify(snapshot) }));
  const adresse = `http://127.0.0.1:${port}`;
  navigateur = await chromium.launch({ executablePath: CHROMIUM, args: CHROMIUM_ARGS });

  const sans = [];
  const avec = [];
  const reference = [];
  for (let t = 0; t < TOURS; t++) {
    sans.push(await premierAcces(navigateur, adresse, invitations[2 * t].code, true));
    reference.push(await quatreDerivationsWebCrypto(navigateur, adresse));
    avec.push(await premierAcces(navigateur, adresse, invitations[2 * t + 1].code, false));
  }
  const ms = mediane(sans.map((m) => m.total));
  const ref = mediane(reference);
  const ratio = ms / ref;
  console.log(
    `${`first access without WebCrypto (median of ${TOURS})`.padEnd(48)} ${`${ms.toFixed(0)} ms`.padStart(9)}   ` +
      `ref ${`${ref.toFixed(0)} ms`.padStart(8)} (4 derivations, WebCrypto)   ratio ${ratio.toFixed(2).padStart(5)}x   target <= ${RATIO_MAX}x ${ratio <= RATIO_MAX ? "PASS" : "MISS"}`,
  );
  const enMs = (v) => `${v.toFixed(0)} ms`;
  console.log(`  (rounds without WebCrypto: ${sans.map((m) => m.total.toFixed(0)).join(", ")} ms, of which to the request with the new credentials: ${enMs(mediane(sans.map((m) => m.derivations)))};`);
  console.log(`   the same first access with WebCrypto: ${enMs(mediane(avec.map((m) => m.total)))}, of which to that request: ${enMs(mediane(avec.map((m) => m.derivations)))})`);
} finally {
  await navigateur?.close();
  serve.stdin.end();
  await new Promise((fin) => serve.once("exit", fin));
  rmSync(dossier, { recursive: true, force: true });
}
