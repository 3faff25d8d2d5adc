// Runner of the backup benchmark: Vite builds the page, a static server on 127.0.0.1 serves it,
// Chromium runs it with an on-disk profile. Export and restore of 20 000 records, each against its
// floor: the same tables read (or written) alone, plus one PBKDF2 derivation and one AES-GCM pass.

import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { CHROMIUM, CHROMIUM_ARGS, chromium, exiger, mediane, servir } from "../commun/navigateur.mjs";

const ici = fileURLToPath(new URL(".", import.meta.url));
const racine = join(ici, "..", "..");
const sortie = join(racine, "bench", "out", "sauvegarde");
const { build } = await import(pathToFileURL(exiger.resolve("vite")).href);

const FICHES = 20_000;
const TOURS = 3;
const RATIO_MAX = 1.5;

function ligne(nom, ms, referenceMs) {
  const ratio = ms / referenceMs;
  console.log(
    `${nom.padEnd(40)} ${`${ms.toFixed(0)} ms`.padStart(10)}   ref ${`${referenceMs.toFixed(0)} ms`.padStart(10)}   ratio ${ratio.toFixed(2).padStart(5)}x   ` +
      `target <= ${RATIO_MAX}x ${ratio <= RATIO_MAX ? "PASS" : "MISS"}`,
  );
}

const detail = (p) => Object.entries(p).filter(([k]) => k !== "total").map(([k, v]) => `${k} ${v.toFixed(0)} ms`).join(", ");

await build({
  configFile: false,
  root: join(ici, "page"),
  base: "./",
  logLevel: "warn",
  build: { outDir: sortie, emptyOutDir: true, target: "es2022" },
});

const serveur = await servir(sortie);
const profil = mkdtempSync(join(tmpdir(), "keldra-banc-sauvegarde-"));
let contexte;
try {
  contexte = await chromium.launchPersistentContext(profil, { executablePath: CHROMIUM, headless: true, args: CHROMIUM_ARGS });
  const page = contexte.pages()[0] ?? (await contexte.newPage());
  page.on("pageerror", (e) => console.error(`page error: ${e.message}`));
  await page.goto(serveur.url);
  await page.waitForFunction(() => document.title === "prêt");
  const appeler = (nom, ...args) => page.evaluate(([n, a]) => window.banc[n](...a), [nom, args]);
  await appeler("preparer", FICHES);

  const exports = [];
  const plancherExports = [];
  const restaurations = [];
  const plancherRestaurations = [];
  let octets = 0;
  for (let t = 0; t < TOURS; t++) {
    const e = await appeler("exporter");
    exports.push(e.ms);
    octets = e.octets;
    plancherExports.push(await appeler("plancherExport"));
    const r = await appeler("restaurer");
    if (r.lignes !== FICHES) throw new Error(`restore: ${r.lignes} records`);
    restaurations.push(r.ms);
    plancherRestaurations.push(await appeler("plancherRestauration"));
  }
  const median = (liste) => mediane(liste.map((p) => p.total));
  const dernier = (liste) => liste[liste.length - 1];
  ligne(`export ${FICHES} records (median of ${TOURS})`, mediane(exports), median(plancherExports));
  console.log(`  (file ${(octets / 1e6).toFixed(1)} MB; floor parts, last round: ${detail(dernier(plancherExports))})`);
  ligne(`restore ${FICHES} records (median of ${TOURS})`, mediane(restaurations), median(plancherRestaurations));
  console.log(`  (floor parts, last round: ${detail(dernier(plancherRestaurations))})`);
} finally {
  await contexte?.close();
  await serveur.fermer();
  rmSync(profil, { recursive: true, force: true });
}
