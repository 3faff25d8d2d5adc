// Runner of the CSV import benchmark: Vite builds the page, a tiny static server serves it on
// 127.0.0.1, Chromium runs it with an on-disk profile so that durable commits really reach the disk.

import { fileURLToPath } from "node:url";
import { construirePage, ouvrirPage } from "../commun/navigateur.mjs";

const ici = fileURLToPath(new URL(".", import.meta.url));

const LIGNES = 5_000;
const GRAND = 20_000;
const TOURS = 3;
/** Four times the rows in at most this many times the time: the import stays linear. */
const RATIO_GRAND_MAX = 4.4;
const TACHE_MAX_MS = 200;

function ligne(nom, figure, reference, cible, reussi) {
  const ratio = figure / reference;
  console.log(
    `${nom.padEnd(40)} ${`${(figure / 1000).toFixed(2)} s`.padStart(9)}   ref ${`${(reference / 1000).toFixed(2)} s`.padStart(9)}   ` +
      `ratio ${ratio.toFixed(2).padStart(5)}x   target ${cible.padEnd(22)} ${reussi ? "PASS" : "MISS"}`,
  );
}

const sortie = await construirePage(ici, "csv", { build: { chunkSizeWarningLimit: 4096 } });
const { appeler, fermer } = await ouvrirPage(sortie, "csv");
try {
  const imports = [];
  const grands = [];
  const references = [];
  for (let t = 0; t < TOURS; t++) {
    imports.push(await appeler("importer", LIGNES));
    grands.push(await appeler("importer", GRAND));
    references.push(await appeler("upsertsUnParUn", LIGNES));
  }
  const meilleur = imports.reduce((a, b) => (b.ms < a.ms ? b : a));
  const grand = grands.reduce((a, b) => (b.ms < a.ms ? b : a));
  const reference = Math.min(...references.map((r) => r.ms));
  const plusLongue = Math.max(...imports.map((i) => i.plusLongue), ...grands.map((i) => i.plusLongue));
  console.log(`module 1, ${LIGNES}- and ${GRAND}-row CSV files on the main device (half the codes generated), best of ${TOURS}`);
  ligne("import (each record + journal entry)", meilleur.ms, reference, "<= 2x and < 10 s", meilleur.ms / reference <= 2 && meilleur.ms < 10_000);
  ligne(`import of ${GRAND} rows`, grand.ms, meilleur.ms, `<= ${RATIO_GRAND_MAX}x (linear)`, grand.ms / meilleur.ms <= RATIO_GRAND_MAX);
  console.log(
    `${"longest main-thread task, every import".padEnd(40)} ${`${plusLongue.toFixed(0)} ms`.padStart(9)}   ${"".padEnd(33)}target ${`<= ${TACHE_MAX_MS} ms`.padEnd(22)} ${plusLongue <= TACHE_MAX_MS ? "PASS" : "MISS"}`,
  );
  console.log(`  (${meilleur.etapes} and ${grand.etapes} progress steps; every generated code distinct)`);
  console.log(`  references: the same ${LIGNES} records written through the store's upsert, one call (one durable transaction) each;`);
  console.log(`  the ${GRAND}-row import against the ${LIGNES}-row one of the same run`);
} finally {
  await fermer();
}
