// Runner of the module-screen benchmark: Vite builds the page, a tiny static server serves it
// on 127.0.0.1, headless Chromium (fresh profile) runs it with 20 000 records in module 5.

import { fileURLToPath } from "node:url";
import { construirePage, mediane, ouvrirPage } from "../commun/navigateur.mjs";

const ici = fileURLToPath(new URL(".", import.meta.url));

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

const sortie = await construirePage(ici, "module");
const { appeler, fermer } = await ouvrirPage(sortie, "module", { viewport: { width: 1280, height: 800 } });
try {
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
  await fermer();
}
