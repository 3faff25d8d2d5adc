// Cold-start benchmark of the interface. Each figure is the median of several cold starts (a new
// browser process on the same profile each time), printed with its target and, as the reference
// measured in the same run, the cold start of a blank page served the same way.
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { ajouterEnregistrements, creerProprietaire, PIN } from "./profil.mjs";
import { CHROMIUM, CHROMIUM_ARGS, RACINE, chromium, mediane, servir } from "../commun/navigateur.mjs";

const DIST = join(RACINE, "ui", "dist");

const ESSAIS = Number(process.env.KELDRA_BENCH_ESSAIS ?? 5);
const ENREGISTREMENTS = 20_000;
const CIBLE_DEVERROUILLAGE_MS = 400;
const CIBLE_JS_KO = 120;

// Marks, in the page's own clock (ms since navigation start), when each face is first in the
// document and painted; also times every key derivation.
const SONDE = () => {
  window.__marques = {};
  const faces = { assistant: ".keldra-assistant", deverrouillage: ".keldra-deverrouillage", accueil: ".keldra-accueil" };
  const noter = () => {
    for (const [nom, selecteur] of Object.entries(faces)) {
      if (window.__marques[nom] === undefined && document.querySelector(selecteur)) {
        window.__marques[nom] = -1;
        requestAnimationFrame(() => (window.__marques[nom] = performance.now()));
      }
    }
    const total = document.querySelector(".keldra-indicateur__valeur");
    if (window.__marques.comptes === undefined && total && /\d/.test(total.textContent)) {
      window.__marques.comptes = -1;
      requestAnimationFrame(() => (window.__marques.comptes = performance.now()));
    }
  };
  new MutationObserver(noter).observe(document, { subtree: true, childList: true, characterData: true });
  window.__derivations = [];
  const derive = crypto.subtle.deriveBits.bind(crypto.subtle);
  crypto.subtle.deriveBits = async (...args) => {
    const debut = performance.now();
    try {
      return await derive(...args);
    } finally {
      window.__derivations.push(performance.now() - debut);
    }
  };
};

/** Median and best of the samples: on a machine shared with other work the best shows the cost itself. */
const resume = (valeurs) => ({ mediane: mediane(valeurs), minimum: Math.min(...valeurs) });

async function navigateur(profil) {
  return chromium.launchPersistentContext(profil, { executablePath: CHROMIUM, args: CHROMIUM_ARGS, locale: "fr-FR", viewport: { width: 1280, height: 800 } });
}

async function attendreMarque(page, nom) {
  await page.waitForFunction((n) => window.__marques?.[n] > 0, nom, { timeout: 60_000 });
  return page.evaluate((n) => window.__marques[n], nom);
}

/** Cold starts of the page at `adresse` on `profil`, each to the mark `nom`. */
async function demarragesAFroid(profil, adresse, nom) {
  const temps = [];
  for (let i = 0; i < ESSAIS; i++) {
    const contexte = await navigateur(profil);
    const page = contexte.pages()[0] ?? (await contexte.newPage());
    await page.addInitScript(SONDE);
    await page.goto(adresse);
    temps.push(await attendreMarque(page, nom));
    await contexte.close();
  }
  return resume(temps);
}

async function blancAFroid(profil, adresse) {
  const temps = [];
  for (let i = 0; i < ESSAIS; i++) {
    const contexte = await navigateur(profil);
    const page = contexte.pages()[0] ?? (await contexte.newPage());
    await page.goto(adresse);
    temps.push(await page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => ok(performance.now())))));
    await contexte.close();
  }
  return resume(temps);
}

/** Unlock right after a cold start: time to the dashboard, then to its counts, without the key derivation. */
async function deverrouillagesAFroid(profil, adresse) {
  const resultats = [];
  for (let i = 0; i < ESSAIS; i++) {
    const contexte = await navigateur(profil);
    const page = contexte.pages()[0] ?? (await contexte.newPage());
    await page.addInitScript(SONDE);
    await page.goto(adresse);
    await attendreMarque(page, "deverrouillage");
    await page.getByLabel("Code PIN (6 chiffres) *").fill(PIN);
    const depart = await page.evaluate(() => {
      const t = performance.now();
      document.querySelector(".keldra-deverrouillage button[type=submit]").click();
      return t;
    });
    const accueil = await attendreMarque(page, "accueil");
    const comptes = await attendreMarque(page, "comptes");
    const derivation = await page.evaluate(() => window.__derivations.reduce((a, b) => a + b, 0));
    resultats.push({ accueil: accueil - depart - derivation, comptes: comptes - depart - derivation, derivation });
    await contexte.close();
  }
  return {
    accueil: resume(resultats.map((r) => r.accueil)),
    comptes: resume(resultats.map((r) => r.comptes)),
    derivation: resume(resultats.map((r) => r.derivation)),
  };
}

function javascriptInitial() {
  const html = readFileSync(join(DIST, "index.html"), "utf8");
  const fichiers = [...html.matchAll(/<(?:script[^>]+src|link[^>]+rel="modulepreload"[^>]+href)="\/?([^"]+\.js)"/g)].map((m) => m[1]);
  const octets = fichiers.reduce((somme, f) => somme + gzipSync(readFileSync(join(DIST, f)), { level: 9 }).length, 0);
  return { fichiers, ko: octets / 1024 };
}

/** One figure: its median (judged against the target) and best, and the ratio to the reference's median. */
function ligne(libelle, { mediane, minimum }, unite, cible, reference) {
  const verdict = cible === undefined ? "" : mediane <= cible ? "PASS" : "MISS";
  const chiffres = `${mediane.toFixed(1).padStart(8)} ${unite} (min ${minimum.toFixed(1)})`;
  const cibleTexte = cible === undefined ? "" : `  cible < ${cible} ${unite}  ${verdict}`;
  const ratio = reference ? `  ×${(mediane / reference.mediane).toFixed(2)} la page blanche` : "";
  console.log(`${libelle.padEnd(56)} ${chiffres.padEnd(28)}${cibleTexte}${ratio}`);
}

const serveur = await servir(DIST);
const dossiers = [];
const nouveauProfil = () => {
  const d = mkdtempSync(join(tmpdir(), "keldra-bench-"));
  dossiers.push(d);
  return d;
};
try {
  const blanc = await blancAFroid(nouveauProfil(), `${serveur.url}favicon.svg`);

  const vierge = nouveauProfil();
  const assistant = await demarragesAFroid(vierge, serveur.url, "assistant");

  // The same profile with its owner, then with the records added.
  const preparation = await navigateur(vierge);
  const page = preparation.pages()[0] ?? (await preparation.newPage());
  await page.goto(serveur.url);
  await creerProprietaire(page);
  await preparation.close();
  const deverrouillageVide = await demarragesAFroid(vierge, serveur.url, "deverrouillage");

  const charge = await navigateur(vierge);
  const pageCharge = charge.pages()[0] ?? (await charge.newPage());
  await pageCharge.goto(serveur.url);
  await pageCharge.locator(".keldra-deverrouillage").waitFor();
  const ecrits = await ajouterEnregistrements(pageCharge, ENREGISTREMENTS);
  await charge.close();
  const deverrouillagePlein = await demarragesAFroid(vierge, serveur.url, "deverrouillage");
  const accueil = await deverrouillagesAFroid(vierge, serveur.url);
  const js = javascriptInitial();

  console.log(`Démarrage à froid, Chromium sans tête, médiane (et meilleur) de ${ESSAIS} essais ; référence : page blanche servie de même.`);
  ligne("Page blanche (référence)", blanc, "ms");
  ligne("Assistant de premier démarrage (profil vierge)", assistant, "ms", undefined, blanc);
  ligne("Écran de déverrouillage, profil sans enregistrement", deverrouillageVide, "ms", CIBLE_DEVERROUILLAGE_MS, blanc);
  ligne(`Écran de déverrouillage, ${ecrits} enregistrements`, deverrouillagePlein, "ms", CIBLE_DEVERROUILLAGE_MS, blanc);
  ligne(`Tableau de bord après déverrouillage, hors PBKDF2 (${ecrits})`, accueil.accueil, "ms", undefined, blanc);
  ligne(`  … avec ses compteurs, hors PBKDF2 (${ecrits})`, accueil.comptes, "ms", undefined, blanc);
  ligne("Dérivation PBKDF2-SHA-256, 600 000 itérations", accueil.derivation, "ms");
  ligne(`JavaScript initial gzip (${js.fichiers.join(", ")})`, { mediane: js.ko, minimum: js.ko }, "ko", CIBLE_JS_KO);
} finally {
  await serveur.fermer();
  for (const d of dossiers) rmSync(d, { recursive: true, force: true });
}
// A MISS is reported, not failed: the figures of a machine shared with other work vary widely.
