// Runner of the PDF benchmark: Vite builds the page, a static server serves it on 127.0.0.1,
// headless Chromium (fresh profile) runs it. Prints each figure with its reference and target.

import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { RACINE, construirePage, mediane, ouvrirPage } from "../commun/navigateur.mjs";

const ici = fileURLToPath(new URL(".", import.meta.url));
const DIST = join(RACINE, "ui", "dist");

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

const sortie = await construirePage(ici, "pdf", { paquets: ["pdfmake"] });
const { page, appeler, fermer } = await ouvrirPage(sortie, "pdf", { acceptDownloads: true });
try {
  page.on("download", (d) => d.cancel().catch(() => {}));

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
  await fermer();
}
