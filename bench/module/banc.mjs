// Runner of the module-screen benchmark: Vite builds the page, a tiny static server serves it
// on 127.0.0.1, headless Chromium (fresh profile) runs it with 20 000 records in module 5.

import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { CHROMIUM, CHROMIUM_ARGS, chromium, exiger, mediane, servir } from "../commun/navigateur.mjs";

const ici = fileURLToPath(new URL(".", import.meta.url));
const racine = join(ici, "..", "..");
const sortie = join(racine, "bench", "out", "module");
const { build } = await import(pathToFileURL(exiger.resolve("vite")).href);

const FICHES = 20_000;
const TOURS = 5;
const FRAPPES_PAR_TOUR = 5;
// A keystroke that completes a word: "especes" keeps about a third of the list visible.
const AVANT = "espece";
const TOUCHE = "s";


function ligne(nom, figure, reference, cible, reussi) {
  const ratio = figure / reference;
  console.log(
    `${nom.padEnd(40)} ${`${figure.toFixed(1)} ms`.padStart(10)}   ref ${`${reference.toFixed(1)} ms`.padStart(10)}   ` +
      `ratio ${ratio.toFixed(2).padStart(5)}x   target ${cible.padEnd(22)} ${reussi ? "PASS" : "MISS"}`,
  );
}

// The page imports the interface's sources, which find their packages in ui/node_modules; the
// page's own bare imports (Preact, its JSX runtime) are pointed there too.
const preact = dirname(exiger.resolve("preact/package.json"));
await build({
  configFile: false,
  root: join(ici, "page"),
  base: "./",
  logLevel: "warn",
  publicDir: join(racine, "ui", "assets"),
  resolve: { alias: [{ find: /^preact(?=\/|$)/, replacement: preact }] },
  oxc: { jsx: { runtime: "automatic", importSource: "preact" } },
  build: { outDir: sortie, emptyOutDir: true, target: "es2022" },
});

const serveur = await servir(sortie);
const adresse = serveur.url;
const profil = mkdtempSync(join(tmpdir(), "keldra-banc-module-"));
let navigateur;
try {
  navigateur = await chromium.launchPersistentContext(profil, {
    executablePath: CHROMIUM,
    headless: true,
    args: CHROMIUM_ARGS,
    viewport: { width: 1280, height: 800 },
  });
  const page = navigateur.pages()[0] ?? (await navigateur.newPage());
  page.on("pageerror", (e) => console.error(`page error: ${e.message}`));
  await page.goto(adresse);
  await page.waitForFunction(() => document.title === "prêt");
  const appeler = (nom, ...args) => page.evaluate(([n, a]) => window.banc[n](...a), [nom, args]);

  await appeler("preparer", FICHES);
  const ouverture = [];
  const ouvertureRef = [];
  const frappe = [];
  const frappeRef = [];
  let visibles = 0;
  for (let t = 0; t < TOURS; t++) {
    ouverture.push(await appeler("ouverture"));
    const f = await appeler("frappes", AVANT, TOUCHE, FRAPPES_PAR_TOUR);
    frappe.push(...f.ms);
    visibles = f.visibles;
    ouvertureRef.push(await appeler("ouvertureReference"));
    frappeRef.push(await appeler("frappeReference", AVANT + TOUCHE));
  }
  const o = mediane(ouverture);
  const oRef = mediane(ouvertureRef);
  const f = mediane(frappe);
  const fRef = mediane(frappeRef);
  console.log(`module 5, ${FICHES} records, 1280x800, median of ${TOURS} openings and ${TOURS * FRAPPES_PAR_TOUR} keystrokes`);
  ligne("open module -> first painted list", o, oRef, "<= 0.5x", o / oRef <= 0.5);
  ligne(`search keystroke -> repainted list`, f, fRef, "<= 0.5x and < 100 ms", f / fRef <= 0.5 && f < 100);
  console.log(`  ("${AVANT}" + "${TOUCHE}" leaves ${visibles} of ${FICHES} records visible)`);
  console.log("  references: the same visible list drawn as one plain HTML table without windowing");
  console.log("  (opening: the same store read and list computation before it; keystroke: drawing only)");
} finally {
  await navigateur?.close();
  await serveur.fermer();
  rmSync(profil, { recursive: true, force: true });
}
