// Runner of the automatic backup benchmark: Vite builds the page, a static server on 127.0.0.1 serves
// it, Chromium runs it with an on-disk profile. An automatic backup of 20 000 records, with the
// longest main-thread task seen meanwhile, against the 200 ms under which a window still answers.

import { fileURLToPath } from "node:url";
import { construirePage, mediane, ouvrirPage } from "../commun/navigateur.mjs";

const ici = fileURLToPath(new URL(".", import.meta.url));

const FICHES = 20_000;
const TOURS = 3;
const TACHE_MAX_MS = 200;

const sortie = await construirePage(ici, "sauvegarde-auto");
const { appeler, fermer } = await ouvrirPage(sortie, "sauvegarde-auto");
try {
  await appeler("preparer", FICHES);
  const tours = [];
  for (let t = 0; t < TOURS; t++) tours.push(await appeler("sauvegarder"));
  const ecart = Math.max(...tours.map((t) => t.ecartMax));
  const ratio = ecart / TACHE_MAX_MS;
  console.log(
    `${`automatic backup of ${FICHES} records: longest main-thread task (worst of ${TOURS})`.padEnd(72)} ${`${ecart.toFixed(0)} ms`.padStart(8)}   ` +
      `target < ${TACHE_MAX_MS} ms   ratio ${ratio.toFixed(2).padStart(5)}x   ${ecart < TACHE_MAX_MS ? "PASS" : "MISS"}`,
  );
  console.log(
    `  (backup ${mediane(tours.map((t) => t.ms)).toFixed(0)} ms median, file ${(tours[0].taille / 1e6).toFixed(1)} MB; ` +
      `long tasks (>= 50 ms) per backup: ${tours.map((t) => t.tachesLongues).join(", ")}, longest reported ${Math.max(...tours.map((t) => t.tacheLongueMax)).toFixed(0)} ms)`,
  );
} finally {
  await fermer();
}
