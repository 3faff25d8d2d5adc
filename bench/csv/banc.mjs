// Runner of the CSV import benchmark: Vite builds the page, a tiny static server serves it on
// 127.0.0.1, Chromium runs it with an on-disk profile so that durable commits really reach the disk.

import { fileURLToPath } from "node:url";
import { construirePage, ouvrirPage } from "../commun/navigateur.mjs";

const ici = fileURLToPath(new URL(".", import.meta.url));

const LIGNES = 5_000;
const TOURS = 2;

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
  await fermer();
}
