// The follow-up screen with a large register, in both engines: 20 000 subscriptions written into a
// fresh profile, the application started again on them and unlocked, the "Relances" screen opened
// once (its code loaded, the table read into memory), then opened again from the dashboard and
// timed from the tap to the three groups painted. Printed against the target with its ratio, and
// PASS or MISS on the slowest.
import { demarrerSurAbonnements, moteursChoisis } from "../commun/abonnements.mjs";
import { mediane } from "../commun/navigateur.mjs";
import { mesurerOuverture, revenirAccueil } from "./page.mjs";

const ABONNEMENTS = Number(process.env.KELDRA_BENCH_FICHES ?? 20_000);
const TOURS = Number(process.env.KELDRA_BENCH_TOURS ?? 5);
const CIBLE_MS = 200;
const OUVERTURE = { libelle: "Relances", groupe: ".keldra-relances__groupe", groupes: 3, contenu: ".keldra-relances__carte, .keldra-relances__vide" };
const ACCUEIL = { libelle: "Accueil", titre: "h1.keldra-ecran__titre" };

// Ends spread evenly from 60 days ago to 60 days ahead, one in four with a balance, one in fifty
// without a phone: each group holds thousands of rows.
const REMPLISSAGE = { nombre: ABONNEMENTS, fins: Array.from({ length: 121 }, (_, k) => k - 60), soldeTous: 4, sansTelephoneTous: 50 };
const choisis = moteursChoisis("bench/relances/run [chromium|fenetre]");

let manques = 0;
for (const [cle, ouvrir] of Object.entries(choisis)) {
  const moteur = await ouvrir();
  try {
    console.log(`\n${moteur.nom}: ${ABONNEMENTS} subscriptions, ${TOURS} runs`);
    await demarrerSurAbonnements(moteur, REMPLISSAGE);
    const premiere = await moteur.evaluer(mesurerOuverture, OUVERTURE);
    const temps = [];
    for (let t = 0; t < TOURS; t++) {
      await moteur.evaluer(revenirAccueil, ACCUEIL);
      temps.push(await moteur.evaluer(mesurerOuverture, OUVERTURE));
    }
    const pire = Math.max(...temps);
    const reussi = pire < CIBLE_MS;
    if (!reussi) manques += 1;
    console.log(`  ${"first opening (code and table loaded)".padEnd(44)} ${`${premiere.toFixed(1)} ms`.padStart(9)}   (not measured against the target)`);
    console.log(
      `  ${"tap → three groups painted".padEnd(44)} median ${`${mediane(temps).toFixed(1)} ms`.padStart(9)}   max ${`${pire.toFixed(1)} ms`.padStart(9)}   ` +
        `ratio ${(pire / CIBLE_MS).toFixed(2).padStart(5)}x of target < ${CIBLE_MS} ms   ${reussi ? "PASS" : "MISS"}`,
    );
  } catch (erreur) {
    manques += 1;
    console.error(`  ${cle}: ${erreur instanceof Error ? erreur.message : erreur}`);
  } finally {
    await moteur.fermer();
  }
}
process.exitCode = manques > 0 ? 1 : 0;
