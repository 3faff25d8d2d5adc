// Runner of the data-layer benchmark: Vite builds the page, a tiny static server serves it
// (IndexedDB needs an http origin), Chromium runs it with an on-disk profile so that durable
// commits really reach the disk.

import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { CHROMIUM, CHROMIUM_ARGS, chromium, exiger, mediane, servir } from "../commun/navigateur.mjs";

const ici = fileURLToPath(new URL(".", import.meta.url));
const racine = join(ici, "..", "..");
const sortie = join(racine, "bench", "out", "data");
const { build } = await import(pathToFileURL(exiger.resolve("vite")).href);

const UPSERTS = 500;
const TOURS_UPSERTS = 3;
const ENTREES_JOURNAL = 100_000;
const TOURS_VERIFY = 3;
const FICHES_LISTE = 20_000;
const TOURS_LISTE = 7;

// Sections to run, all by default: "bench/data/run verify" runs only that one.
const SECTIONS = process.argv.length > 2 ? new Set(process.argv.slice(2)) : new Set(["upsert", "verify", "liste"]);

const meilleur = (valeurs) => Math.min(...valeurs);

function ligne(nom, figure, reference, ratio, cible, reussi) {
  console.log(
    `${nom.padEnd(34)} ${figure.padStart(12)}   ref ${reference.padStart(12)}   ratio ${ratio.toFixed(2).padStart(5)}x   ` +
      `target ${cible.padEnd(22)} ${reussi ? "PASS" : "MISS"}`,
  );
}

async function mesurerUpserts(appeler) {
  // Upserts one at a time, each its own durable transaction with its journal entry, timed
  // alternately with plain puts of the same records (the reference) inside the page.
  const mesures = { insertions: [], creations: [], remplacements: [], modifications: [] };
  for (let t = 0; t < TOURS_UPSERTS; t++) {
    const tour = await appeler("upserts", UPSERTS);
    for (const cle of Object.keys(mesures)) mesures[cle].push(tour[cle]);
  }
  for (const [nom, cle, cleRef] of [
    ["creations", "creations", "insertions"],
    ["edits", "modifications", "remplacements"],
  ]) {
    const parSeconde = (UPSERTS * 1000) / meilleur(mesures[cle]);
    const parSecondeRef = (UPSERTS * 1000) / meilleur(mesures[cleRef]);
    const ratio = parSecondeRef / parSeconde;
    ligne(
      `upsert ${nom} + journal (x${UPSERTS}, best of ${TOURS_UPSERTS})`,
      `${parSeconde.toFixed(0)} /s`,
      `${parSecondeRef.toFixed(0)} /s`,
      ratio,
      ">= 300 /s, <= 2x",
      parSeconde >= 300 && ratio <= 2,
    );
  }
}

async function mesurerVerification(appeler) {
  await appeler("preparerJournal", ENTREES_JOURNAL);
  const msVerify = [];
  const msHachage = [];
  const msLecture = [];
  for (let t = 0; t < TOURS_VERIFY; t++) {
    msHachage.push(await appeler("hachageSeul"));
    msLecture.push(await appeler("lectureJournalSeule"));
    const v = await appeler("verification");
    if (!v.intact || v.total !== ENTREES_JOURNAL) throw new Error(`verify: ${JSON.stringify(v)}`);
    msVerify.push(v.ms);
  }
  const verify = mediane(msVerify);
  const hachage = mediane(msHachage);
  ligne(
    `verify ${ENTREES_JOURNAL} entries (median of ${TOURS_VERIFY})`,
    `${(verify / 1000).toFixed(2)} s`,
    `${(hachage / 1000).toFixed(2)} s`,
    verify / hachage,
    "< 3 s, <= 1.5x",
    verify < 3000 && verify / hachage <= 1.5,
  );
  console.log(`  (reading the ${ENTREES_JOURNAL} entries alone, without hashing: ${(mediane(msLecture) / 1000).toFixed(2)} s)`);
}

async function mesurerListe(appeler) {
  await appeler("preparerListe", FICHES_LISTE);
  const msListe = [];
  const msLecture = [];
  let visibles = 0;
  for (let t = 0; t < TOURS_LISTE; t++) {
    msLecture.push(await appeler("lectureSeule"));
    const l = await appeler("liste", "especes");
    msListe.push(l.ms);
    visibles = l.visibles;
  }
  const listeMs = mediane(msListe);
  const lectureMs = mediane(msLecture);
  ligne(
    `visible list ${FICHES_LISTE} records (median of ${TOURS_LISTE})`,
    `${listeMs.toFixed(0)} ms`,
    `${lectureMs.toFixed(0)} ms`,
    listeMs / lectureMs,
    "< 150 ms",
    listeMs < 150,
  );
  console.log(`  (search "especes": ${visibles} of ${FICHES_LISTE} records shown, sorted by date)`);
}

const MESURES = { upsert: mesurerUpserts, verify: mesurerVerification, liste: mesurerListe };

await build({
  configFile: false,
  root: join(ici, "page"),
  base: "./",
  logLevel: "warn",
  build: { outDir: sortie, emptyOutDir: true, target: "es2022" },
});

const serveur = await servir(sortie);
const adresse = serveur.url;
const profil = mkdtempSync(join(tmpdir(), "keldra-banc-donnees-"));
let contexte;
try {
  contexte = await chromium.launchPersistentContext(profil, {
    executablePath: CHROMIUM,
    headless: true,
    args: CHROMIUM_ARGS,
  });
  const page = contexte.pages()[0] ?? (await contexte.newPage());
  page.on("pageerror", (e) => console.error(`page error: ${e.message}`));
  await page.goto(adresse);
  await page.waitForFunction(() => document.title === "prêt");
  const appeler = (nom, ...args) => page.evaluate(([n, a]) => window.banc[n](...a), [nom, args]);
  for (const [nom, mesurer] of Object.entries(MESURES)) {
    if (SECTIONS.has(nom)) await mesurer(appeler);
  }
  console.log("  references: upsert = plain IndexedDB put of the same record (insert, then replace) in its own strict transaction;");
  console.log("  verify = WebCrypto SHA-256 of the same chained texts alone; list = reading the table alone");
} finally {
  await contexte?.close();
  await serveur.fermer();
  rmSync(profil, { recursive: true, force: true });
}
