// Wi-Fi sharing measured in the real window (WebKitGTK under WebKitWebDriver) with 20 000 cash-desk
// operations in its database:
//   1. idle CPU of the window's processes over 60 s with sharing on, against the same window with
//      sharing off (and with a collaborator connected and idle, whose refreshes the window's server
//      answers);
//   2. a cash-desk operation saved on a collaborator (Chromium, through the form) to the moment it
//      shows in the owner's open list, over 20 changes.
import { join } from "node:path";
import { REPO_ROOT, startDesktopSession } from "../../ui/e2e/desktop/session.mjs";
import { importerTs } from "../../scripts/module-ts.mjs";
import { mediane } from "../commun/navigateur.mjs";
import { ajouterOperation, lancerNavigateur, rejoindre } from "./collaborateur.mjs";
import { chargePendant, groupeDeLaFenetre } from "./cpu.mjs";
import { activerPartage, guetter, installerSonde, instantVu, inviterCollaborateur, ouvrirCaisse, preparerFenetre, rechercher } from "./proprietaire.mjs";

const FICHES = 20_000;
const SECONDES = Number(process.env.KELDRA_BENCH_SECONDS ?? 60);
const CHANGEMENTS = 20;
const REPOS_S = 10;
const CIBLE_CPU_POURCENT = 2;
const CIBLE_P95_MS = 2500;
const ATTENTE_CHANGEMENT_MS = 15_000;
const COLLABORATEUR = { nom: "Banc Accueil", identifiant: "banc", pin: "424242", motDePasse: "initial1" };

const attendreS = (s) => new Promise((r) => setTimeout(r, s * 1000));

function centile(valeurs, p) {
  const triees = [...valeurs].sort((a, b) => a - b);
  return triees[Math.min(triees.length - 1, Math.ceil((p / 100) * triees.length) - 1)];
}

function ligneCpu(nom, mesure, reference) {
  const ecart = mesure.pourcent - reference.pourcent;
  console.log(
    `${nom.padEnd(44)} ${`${mesure.pourcent.toFixed(2)} %`.padStart(8)}   ref ${`${reference.pourcent.toFixed(2)} %`.padStart(8)}   ` +
      `above ${`${ecart.toFixed(2)} %`.padStart(8)} of one core   target < ${CIBLE_CPU_POURCENT} %   ${ecart < CIBLE_CPU_POURCENT ? "PASS" : "MISS"}`,
  );
}

async function mesurerCpu(pgid, nom) {
  await attendreS(REPOS_S);
  const mesure = await chargePendant(pgid, SECONDES);
  if (mesure.processusAvant !== mesure.processusApres) {
    console.log(`  (${nom}: ${mesure.processusAvant} processes before, ${mesure.processusApres} after)`);
  }
  return mesure;
}

const { enregistrementCaisse } = await importerTs(join(REPO_ROOT, "bench", "commun", "caisse.ts"));
const session = await startDesktopSession();
let navigateur;
try {
  const { driver } = session;
  const pgid = groupeDeLaFenetre(session.folders.data);
  if (pgid === null) throw new Error("processus de la fenêtre introuvables");
  const total = await preparerFenetre(driver, Array.from({ length: FICHES }, (_, i) => enregistrementCaisse(i, "banc")));
  await ouvrirCaisse(driver);

  const sansPartage = await mesurerCpu(pgid, "sharing off");
  const adresse = await activerPartage(driver);
  const code = await inviterCollaborateur(driver, COLLABORATEUR);
  await ouvrirCaisse(driver);
  const avecPartage = await mesurerCpu(pgid, "sharing on");

  navigateur = await lancerNavigateur();
  const page = await rejoindre(navigateur, adresse, code, COLLABORATEUR);
  const avecCollaborateur = await mesurerCpu(pgid, "sharing on, collaborator idle");

  await rechercher(driver, "LAT-");
  await installerSonde(driver);
  const depuisAcceptation = [];
  const depuisClic = [];
  let perdus = 0;
  for (let n = 1; n <= CHANGEMENTS; n++) {
    const ticket = `LAT-${String(n).padStart(2, "0")}`;
    await guetter(driver, ticket);
    const { clic, acceptee } = await ajouterOperation(page, ticket);
    const vu = await instantVu(driver, ticket, ATTENTE_CHANGEMENT_MS);
    if (vu === null) {
      perdus++;
    } else {
      depuisAcceptation.push(vu - acceptee);
      depuisClic.push(vu - clic);
    }
    // A pause of varying length, so that saves fall anywhere in the window's pull period.
    await attendreS(Math.random() * 1.5);
  }

  console.log(`Wi-Fi sharing in the window, ${total} cash-desk operations, ${SECONDES} s per CPU reading`);
  ligneCpu("idle CPU, sharing on", avecPartage, sansPartage);
  ligneCpu("idle CPU, sharing on + collaborator idle", avecCollaborateur, sansPartage);
  console.log("  CPU: utime+stime of the application and its WebKit web and network processes, in % of one core;");
  console.log("  ref: the same window on the same list with sharing off");
  if (depuisAcceptation.length === 0) {
    console.log(`collaborator change -> owner's list          no change arrived within ${ATTENTE_CHANGEMENT_MS / 1000} s   MISS`);
  } else {
    const p95 = centile(depuisAcceptation, 95);
    console.log(
      `${"collaborator change -> owner's list".padEnd(44)} median ${`${mediane(depuisAcceptation).toFixed(0)} ms`.padStart(8)}   ` +
        `p95 ${`${p95.toFixed(0)} ms`.padStart(8)}   max ${`${Math.max(...depuisAcceptation).toFixed(0)} ms`.padStart(8)}   ` +
        `target p95 < ${CIBLE_P95_MS} ms   ${p95 < CIBLE_P95_MS && perdus === 0 ? "PASS" : "MISS"}`,
    );
    console.log(`  ${depuisAcceptation.length} of ${CHANGEMENTS} changes arrived${perdus ? ` (${perdus} not within ${ATTENTE_CHANGEMENT_MS / 1000} s)` : ""}; measured from the server's accepted save`);
    console.log("  (the answer to the collaborator's mutation) to the owner's list painting the operation (list searched for it);");
    console.log(`  from the click on "Enregistrer": median ${mediane(depuisClic).toFixed(0)} ms, p95 ${centile(depuisClic, 95).toFixed(0)} ms`);
  }
} finally {
  await navigateur?.close();
  const { leftBehind } = await session.stop();
  if (leftBehind.length > 0) console.error(`processus restants : ${leftBehind.join(" ")}`);
}
