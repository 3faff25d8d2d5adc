// Check-in at the door with a large register, in both engines: 20 000 subscriptions written into a
// fresh profile, the application started again on them and unlocked, the "Pointage" screen opened
// (KELDRA_BENCH_PAUSE seconds before the first card), then cards typed into its field and the time from Enter to the painted answer taken for a valid,
// an ended, an unpaid and an unknown card in turn. Printed against the target with its ratio, and
// PASS or MISS on the slowest.
import { demarrerSurAbonnements, moteursChoisis } from "../commun/abonnements.mjs";
import { mediane } from "../commun/navigateur.mjs";
import { mesurerEntree, ouvrirEcran } from "./page.mjs";

const ABONNEMENTS = Number(process.env.KELDRA_BENCH_FICHES ?? 20_000);
const TOURS = Number(process.env.KELDRA_BENCH_TOURS ?? 5);
const CIBLE_MS = 100;
// The first member comes in a few seconds after the screen is opened, not in the same instant:
// the work the application does after an unlock (reading and indexing the registers) is over by then.
const PAUSE_AVANT_PREMIER_S = Number(process.env.KELDRA_BENCH_PAUSE ?? 5);
const CHAMP = "#keldra-pointage-champ";
const REPONSE = ".keldra-pointage__reponse";

// Card i: ended 10 days ago when i % 3 == 0, else ending within 40 days; unpaid when i % 5 == 0.
const REMPLISSAGE = { nombre: ABONNEMENTS, fins: Array.from({ length: 120 }, (_, k) => (k % 3 === 0 ? -10 : (k % 40) + 1)), soldeTous: 5, sansTelephoneTous: 0 };
const CAS = [
  { nom: "valid card", code: (t) => `BANC-${3 * t + 1}`, attendu: "Bienvenue" },
  { nom: "ended card", code: (t) => `BANC-${3 * t + 3}`, attendu: "Abonnement expiré" },
  { nom: "unpaid card", code: (t) => `BANC-${15 * t + 10}`, attendu: "Solde dû" },
  { nom: "unknown card", code: (t) => `INCONNUE-${t}`, attendu: "Carte inconnue" },
];

const choisis = moteursChoisis("bench/pointage/run [chromium|fenetre]");

let manques = 0;
for (const [cle, ouvrir] of Object.entries(choisis)) {
  const moteur = await ouvrir();
  try {
    console.log(`\n${moteur.nom}: ${ABONNEMENTS} subscriptions, ${TOURS} runs per case`);
    await demarrerSurAbonnements(moteur, REMPLISSAGE);
    await moteur.evaluer(ouvrirEcran, { libelle: "Pointage", champ: CHAMP });
    await new Promise((ok) => setTimeout(ok, PAUSE_AVANT_PREMIER_S * 1000));
    for (const cas of CAS) {
      const temps = [];
      for (let t = 0; t < TOURS; t++) {
        await moteur.taper(CHAMP, cas.code(t), 0);
        temps.push(await moteur.evaluer(mesurerEntree, { champ: CHAMP, reponse: REPONSE, attendu: cas.attendu }));
      }
      const pire = Math.max(...temps);
      const reussi = pire < CIBLE_MS;
      if (!reussi) manques += 1;
      console.log(
        `  ${`Enter → answer painted, ${cas.nom}`.padEnd(44)} median ${`${mediane(temps).toFixed(1)} ms`.padStart(9)}   max ${`${pire.toFixed(1)} ms`.padStart(9)}   ` +
          `ratio ${(pire / CIBLE_MS).toFixed(2).padStart(5)}x of target < ${CIBLE_MS} ms   ${reussi ? "PASS" : "MISS"}`,
      );
    }
  } catch (erreur) {
    manques += 1;
    console.error(`  ${cle}: ${erreur instanceof Error ? erreur.message : erreur}`);
  } finally {
    await moteur.fermer();
  }
}
process.exitCode = manques > 0 ? 1 : 0;
