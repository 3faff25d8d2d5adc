// Runner of the PDF benchmark: Vite builds the page, a static server serves it on 127.0.0.1,
// headless Chromium (fresh profile) runs it. Prints each figure with its reference and target.

import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";
import { CHROMIUM, CHROMIUM_ARGS, chromium, exiger, mediane, servir } from "../commun/navigateur.mjs";

const ici = fileURLToPath(new URL(".", import.meta.url));
const racine = join(ici, "..", "..");
const sortie = join(racine, "bench", "out", "pdf");
const DIST = join(racine, "ui", "dist");
const { build } = await import(pathToFileURL(exiger.resolve("vite")).href);

const LIGNES = 1000;
const TOURS = 5;
const CIBLE_RATIO = 1.3;
const CIBLE_TACHE_MS = 200;
const CIBLE_JS_KO = 120;
const CIBLE_VISUALISEUR_MS = 300;

function verdict(reussi) {
  return reussi ? "PASS" : "MISS";
}

function javascriptInitial() {
  const html = readFileSync(join(DIST, "index.html"), "utf8");
  const fichiers = [...html.matchAll(/<(?:script[^>]+src|link[^>]+rel="modulepreload"[^>]+href)="\/?([^"]+\.js)"/g)].map((m) => m[1]);
  const octets = fichiers.reduce((somme, f) => somme + gzipSync(readFileSync(join(DIST, f)), { level: 9 }).length, 0);
  return { fichiers, ko: octets / 1024 };
}

// The page's own bare imports (pdfmake, Preact and its JSX runtime) are pointed at the interface's packages.
const pdfmake = dirname(exiger.resolve("pdfmake/package.json"));
const preact = dirname(exiger.resolve("preact/package.json"));
await build({
  configFile: false,
  root: join(ici, "page"),
  base: "./",
  logLevel: "warn",
  publicDir: join(racine, "ui", "assets"),
  resolve: {
    alias: [
      { find: /^pdfmake(?=\/|$)/, replacement: pdfmake },
      { find: /^preact(?=\/|$)/, replacement: preact },
    ],
  },
  oxc: { jsx: { runtime: "automatic", importSource: "preact" } },
  build: { outDir: sortie, emptyOutDir: true, target: "es2022" },
});

const serveur = await servir(sortie);
const profil = mkdtempSync(join(tmpdir(), "keldra-banc-pdf-"));
let navigateur;
try {
  navigateur = await chromium.launchPersistentContext(profil, {
    executablePath: CHROMIUM,
    headless: true,
    args: CHROMIUM_ARGS,
    acceptDownloads: true,
  });
  const page = navigateur.pages()[0] ?? (await navigateur.newPage());
  page.on("pageerror", (e) => console.error(`page error: ${e.message}`));
  page.on("download", (d) => d.cancel().catch(() => {}));
  await page.goto(serveur.url);
  await page.waitForFunction(() => document.title === "prêt");
  const appeler = (nom, ...args) => page.evaluate(([n, a]) => window.banc[n](...a), [nom, args]);

  // The first request of each loads pdfmake and its fonts: timed apart, not in the medians.
  const premier = await appeler("document", LIGNES);
  await appeler("plancher", LIGNES);
  const documents = [];
  const planchers = [];
  for (let t = 0; t < TOURS; t++) {
    documents.push(await appeler("document", LIGNES));
    planchers.push(await appeler("plancher", LIGNES));
  }
  const d = mediane(documents.map((r) => r.ms));
  const p = mediane(planchers);
  const tache = Math.max(premier.tacheRendu, ...documents.map((r) => r.tacheRendu));
  const tacheEnregistrement = Math.max(premier.tacheEnregistrement, ...documents.map((r) => r.tacheEnregistrement));
  const ratio = d / p;
  console.log(
    `${LIGNES}-row landscape list document, 9 columns, ${(documents[0].octets / 1e6).toFixed(1)} MB, median of ${TOURS} after one warm-up`,
  );
  console.log(
    `${"request -> saved PDF".padEnd(34)} ${`${d.toFixed(0)} ms`.padStart(9)}   ref ${`${p.toFixed(0)} ms`.padStart(9)}   ` +
      `ratio ${ratio.toFixed(2)}x   target <= ${CIBLE_RATIO}x   ${verdict(ratio <= CIBLE_RATIO)}`,
  );
  console.log(`${"first request (loads pdfmake)".padEnd(34)} ${`${premier.ms.toFixed(0)} ms`.padStart(9)}`);
  console.log(
    `${"longest main-thread task, render".padEnd(34)} ${`${tache.toFixed(0)} ms`.padStart(9)}   target < ${CIBLE_TACHE_MS} ms   ${verdict(tache < CIBLE_TACHE_MS)}`,
  );
  console.log(`${"longest main-thread task, save".padEnd(34)} ${`${tacheEnregistrement.toFixed(0)} ms`.padStart(9)}   (browser download of the file)`);
  await appeler("visualiseur", LIGNES);
  const ouvertures = [];
  for (let t = 0; t < TOURS; t++) ouvertures.push(await appeler("visualiseur", LIGNES));
  const v = mediane(ouvertures);
  console.log(
    `${"viewer opens, first page painted".padEnd(34)} ${`${v.toFixed(0)} ms`.padStart(9)}   target < ${CIBLE_VISUALISEUR_MS} ms   ${verdict(v < CIBLE_VISUALISEUR_MS)}`,
  );
  if (existsSync(join(DIST, "index.html"))) {
    const js = javascriptInitial();
    console.log(
      `${"initial JavaScript (gzip)".padEnd(34)} ${`${js.ko.toFixed(1)} kB`.padStart(9)}   target <= ${CIBLE_JS_KO} kB   ${verdict(js.ko <= CIBLE_JS_KO)}`,
    );
  }
  console.log("  reference: pdfmake alone on the page, the same rows in a one-table definition without styles");
} finally {
  await navigateur?.close();
  await serveur.fermer();
  rmSync(profil, { recursive: true, force: true });
}
