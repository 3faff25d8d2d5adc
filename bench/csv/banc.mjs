// Runner of the CSV import benchmark: Vite builds the page, a tiny static server serves it on
// 127.0.0.1, Chromium runs it with an on-disk profile so that durable commits really reach the disk.

import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { CHROMIUM, CHROMIUM_ARGS, chromium, exiger, servir } from "../commun/navigateur.mjs";

const ici = fileURLToPath(new URL(".", import.meta.url));
const racine = join(ici, "..", "..");
const sortie = join(racine, "bench", "out", "csv");
const { build } = await import(pathToFileURL(exiger.resolve("vite")).href);

const LIGNES = 5_000;
const TOURS = 2;

function ligne(nom, figure, reference, cible, reussi) {
  const ratio = figure / reference;
  console.log(
    `${nom.padEnd(40)} ${`${(figure / 1000).toFixed(2)} s`.padStart(9)}   ref ${`${(reference / 1000).toFixed(2)} s`.padStart(9)}   ` +
      `ratio ${ratio.toFixed(2).padStart(5)}x   target ${cible.padEnd(22)} ${reussi ? "PASS" : "MISS"}`,
  );
}

// The page imports the interface's sources (the documents' surface brings Preact components), which
// find their packages in ui/node_modules; the page's bare Preact imports are pointed there too.
const preact = dirname(exiger.resolve("preact/package.json"));
await build({
  configFile: false,
  root: join(ici, "page"),
  base: "./",
  logLevel: "warn",
  resolve: { alias: [{ find: /^preact(?=\/|$)/, replacement: preact }] },
  oxc: { jsx: { runtime: "automatic", importSource: "preact" } },
  build: { outDir: sortie, emptyOutDir: true, target: "es2022", chunkSizeWarningLimit: 4096 },
});

const serveur = await servir(sortie);
const profil = mkdtempSync(join(tmpdir(), "keldra-banc-csv-"));
let contexte;
try {
  contexte = await chromium.launchPersistentContext(profil, { executablePath: CHROMIUM, headless: true, args: CHROMIUM_ARGS });
  const page = contexte.pages()[0] ?? (await contexte.newPage());
  page.on("pageerror", (e) => console.error(`page error: ${e.message}`));
  await page.goto(serveur.url);
  await page.waitForFunction(() => document.title === "prêt");
  const appeler = (nom, ...args) => page.evaluate(([n, a]) => window.banc[n](...a), [nom, args]);

  const imports = [];
  const references = [];
  for (let t = 0; t < TOURS; t++) {
    imports.push(await appeler("importer", LIGNES));
    references.push(await appeler("upsertsUnParUn", LIGNES));
  }
  const meilleur = imports.reduce((a, b) => (b.ms < a.ms ? b : a));
  const reference = Math.min(...references.map((r) => r.ms));
  console.log(`module 1, ${LIGNES}-row CSV file on the main device, best of ${TOURS}`);
  ligne("import (each record + journal entry)", meilleur.ms, reference, "<= 2x and < 10 s", meilleur.ms / reference <= 2 && meilleur.ms < 10_000);
  console.log(`  (longest main-thread task during the import: ${meilleur.plusLongue.toFixed(0)} ms; ${meilleur.etapes} progress steps)`);
  console.log("  reference: the same records written through the store's upsert, one call (one durable transaction) each");
} finally {
  await contexte?.close();
  await serveur.fermer();
  rmSync(profil, { recursive: true, force: true });
}
