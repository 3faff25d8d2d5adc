// Runner of the backup benchmark: Vite builds the page, a static server on 127.0.0.1 serves it,
// Chromium runs it with an on-disk profile. Export and restore of 20 000 records, each against its
// floor: the same tables read (or written) alone, plus one PBKDF2 derivation and one AES-GCM pass.

import { fileURLToPath } from "node:url";
import { construirePage, mediane, ouvrirPage } from "../commun/navigateur.mjs";

const ici = fileURLToPath(new URL(".", import.meta.url));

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

const sortie = await construirePage(ici, "sauvegarde");
const { appeler, fermer } = await ouvrirPage(sortie, "sauvegarde");
try {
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
  await fermer();
}
