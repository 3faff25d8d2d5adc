// Large registers in both engines: the built interface in headless Chromium and the application's
// window under WebKitWebDriver. Each engine gets a fresh profile filled straight through IndexedDB
// (5 module tables and a sealed journal) and is started again on it, then: unlock to the
// dashboard's counts, opening each module, the journal check, (window) the memory of its
// processes, the cold start to the unlock screen, and the main thread's longest tasks while
// searching, sorting and scrolling the biggest list. Every figure is printed with its reference
// measured in the same run, or its target, and PASS or MISS.
import { mediane } from "../commun/navigateur.mjs";
import {
  attendre,
  attendreDemarrage,
  defiler,
  mesurer,
  ouvrirComptes,
  reference,
  releverTaches,
  remplir,
  sonderDemarrage,
  surveillerTaches,
} from "./page.mjs";
import { LIBELLE_PIN, ouvrirChromium, ouvrirFenetre } from "./moteurs.mjs";

const BASE = "keldra_com_keldra_gymora";
const MODULES = [
  { nom: "Adhérents & Abonnements mensuels", table: "abonnes_salle_fitness" },
  { nom: "Cours collectifs & Planning Coachs", table: "cours_collectifs_fitness" },
  { nom: "Programmes & Suivi physique clients", table: "programmes_entrainement_clients" },
  { nom: "Machines, Haltères & Maintenance", table: "equipements_salle_fitness" },
  { nom: "Séances à l'unité, Boissons & Caisse", table: "caisse_salle_fitness" },
];
const FICHES = Number(process.env.KELDRA_BENCH_FICHES ?? 20_000);
const ENTREES = Number(process.env.KELDRA_BENCH_JOURNAL ?? 100_000);
const TOURS = Number(process.env.KELDRA_BENCH_TOURS ?? 3);
// The journal is read in batches of this many entries, as the check does.
const LOT_JOURNAL = 4096;
const CIBLE_COMPTES_MS = 200;
const CIBLE_PREMIERES_LIGNES_MS = 200;
const PAUSE_TABLEAU_DE_BORD_S = Number(process.env.KELDRA_BENCH_PAUSE ?? 10);
const CIBLE_MEMOIRE_MO = 400;
const RATIO_DEMARRAGE = 1.2;
// A reload whose watch came after the unlock screen is tried again, this many times at most.
const ESSAIS_DEMARRAGE = 3;
const CIBLE_TACHE_MS = 100;
// Typed into the list's search box one key at a time: it narrows the list at each digit.
const MOT_RECHERCHE = "mabiala 1234";
const PAUSE_TOUCHE_MS = 150;
const PAS_DEFILEMENT = 100;
// An activity is over once the page has not changed for this long.
const CALME_MS = 300;
const RECHERCHE = 'input[type="search"]';
const ENTETE_TRIEE = "thead th[aria-sort]";

const quelqueMoteur = process.argv[2];
const MOTEURS = { chromium: ouvrirChromium, fenetre: ouvrirFenetre };
const choisis = quelqueMoteur ? { [quelqueMoteur]: MOTEURS[quelqueMoteur] } : MOTEURS;
if (Object.values(choisis).some((m) => m === undefined)) {
  console.error("usage: bench/registres/run [chromium|fenetre]");
  process.exit(2);
}

/** One figure; `sansReference` fills the reference's column of a figure judged against its target alone. */
function ligne(nom, figure, reference, cible, reussi, sansReference = "") {
  const ref = reference === undefined ? sansReference : `ref ${`${reference.toFixed(1)} ms`.padStart(10)}   ratio ${(figure / reference).toFixed(2).padStart(5)}x`;
  console.log(`  ${nom.padEnd(44)} ${`${figure.toFixed(1)} ms`.padStart(10)}   ${ref.padEnd(36)} target ${cible.padEnd(26)} ${reussi ? "PASS" : "MISS"}`);
}

const chiffres = (texte) => Number(String(texte).replace(/\D/g, ""));

async function accueil(moteur) {
  await moteur.evaluer(mesurer, { libelle: "Accueil", marques: [{ nom: "ecran", selecteur: ".keldra-indicateur__valeur", motif: "\\d" }] });
}

/** From the unlock screen: the PIN typed, then the button, timed to the dashboard's counts. */
async function deverrouillerEcran(moteur) {
  await moteur.taperPin();
  return moteur.evaluer(mesurer, {
    selecteur: ".keldra-deverrouillage button[type=submit]",
    marques: [{ nom: "comptes", selecteur: ".keldra-indicateur__valeur", motif: "\\d" }],
  });
}

async function banc(moteur) {
  const debutRemplissage = Date.now();
  const rempli = await moteur.evaluer(remplir, { base: BASE, tables: MODULES.map((m) => m.table), parTable: FICHES, entrees: ENTREES });
  const attendu = Object.values(rempli.comptes).reduce((a, b) => a + b, 0);
  console.log(
    `${moteur.nom}: ${MODULES.length} modules x ${FICHES} records (1 in 50 in practice), journal of ${rempli.journal} entries, ` +
      `written in ${((Date.now() - debutRemplissage) / 1000).toFixed(1)} s; medians of ${TOURS} unlocks and checks, of the ${MODULES.length} modules' openings`,
  );
  // What the owner starts in the morning is a program that did not write those registers: the
  // memory and the pauses of the writing script's page are left behind with its processes.
  await moteur.redemarrer();

  // Unlock after a reload, to the dashboard's counts (the key derivation left out). The first
  // unlock after the records were written reads them all; the next ones find the counts kept.
  const deverrouiller = async () => {
    await moteur.recharger();
    const { temps, textes, derivation } = await deverrouillerEcran(moteur);
    if (chiffres(textes.comptes) !== attendu) throw new Error(`le tableau de bord affiche ${textes.comptes}, attendu ${attendu}`);
    return temps.comptes - derivation;
  };
  const premier = await deverrouiller();
  const comptes = [];
  const comptesRef = [];
  for (let t = 0; t < TOURS; t++) {
    comptes.push(await deverrouiller());
    comptesRef.push((await moteur.evaluer(reference, { base: BASE, quoi: "comptes", table: MODULES.map((m) => m.table) })).ms);
  }
  const c = mediane(comptes);
  console.log(`  ${"unlock -> counts, first after the writes".padEnd(44)} ${`${premier.toFixed(1)} ms`.padStart(10)}   (every record read once, then the counts are kept)`);
  ligne("unlock -> dashboard counts shown", c, mediane(comptesRef), `< ${CIBLE_COMPTES_MS} ms`, c < CIBLE_COMPTES_MS);
  console.log("    (reference: count() of the five tables; the counts leave practice records out and are checked)");

  // Each module opened from the dashboard: first rows painted, then the list's count shown. The
  // owner looks at the dashboard for a moment first, while the tables are read in behind it. That
  // is in a window started afresh and unlocked once, as a day at the desk begins: each reload above
  // left its page's tables in the web process until the engine next collects them.
  await moteur.redemarrer();
  await deverrouillerEcran(moteur);
  await new Promise((r) => setTimeout(r, PAUSE_TABLEAU_DE_BORD_S * 1000));
  const premieres = [];
  const completes = [];
  const lectures = [];
  for (const module of MODULES) {
    const { temps } = await moteur.evaluer(mesurer, {
      libelle: module.nom,
      marques: [
        { nom: "lignes", selecteur: ".keldra-module-ligne" },
        { nom: "liste", selecteur: ".keldra-module-comptage", nombre: rempli.comptes[module.table] },
      ],
    });
    premieres.push(temps.lignes);
    completes.push(temps.liste);
    await accueil(moteur);
  }
  // Memory before the references are read: each one leaves a whole table of garbage in the page.
  const memoire = moteur.memoire();
  for (const module of MODULES) {
    lectures.push((await moteur.evaluer(reference, { base: BASE, quoi: "table", table: module.table })).ms);
  }
  const p = mediane(premieres);
  const l = mediane(completes);
  const r = mediane(lectures);
  const seuil = Math.max(CIBLE_PREMIERES_LIGNES_MS, 0.25 * r);
  ligne(`open module (${FICHES}) -> first rows painted`, p, r, `< max(200 ms, 0.25x) = ${seuil.toFixed(0)}`, p < seuil);
  ligne(`open module (${FICHES}) -> full list ready`, l, r, "<= 1.1x", l <= 1.1 * r);
  console.log(`    (reference: one getAll() of the module's table; median over the ${MODULES.length} modules, opened after ${PAUSE_TABLEAU_DE_BORD_S} s on the dashboard)`);

  if (memoire !== undefined) {
    console.log(`  ${"memory after visiting every module (PSS)".padEnd(44)} ${`${memoire.toFixed(0)} MB`.padStart(10)}   ${"".padEnd(36)} target < ${CIBLE_MEMOIRE_MO} MB${"".padEnd(17)} ${memoire < CIBLE_MEMOIRE_MO ? "PASS" : "MISS"}`);
    console.log("    (UI, web and network processes of the window: /proc/PID/smaps_rollup)");
  }

  // The journal check, from the button to its verdict.
  const verifications = [];
  const lecturesJournal = [];
  let verdict = "";
  let progres = false;
  for (let t = 0; t < TOURS; t++) {
    await moteur.evaluer(mesurer, { libelle: "Audit", marques: [{ nom: "ecran", selecteur: ".keldra-journal button", motif: "Vérifier" }] });
    const { temps, textes } = await moteur.evaluer(mesurer, {
      libelle: "Vérifier l'intégrité SHA-256",
      marques: [
        { nom: "verdict", selecteur: ".keldra-journal *", motif: "Chaîne SHA-256 intacte|Anomalie détectée" },
        { nom: "progres", selecteur: ".keldra-journal *", motif: "Vérification… [\\d\\s\\u202f\\u00a0]+ / ", facultatif: true },
      ],
    });
    verdict = textes.verdict;
    progres ||= temps.progres !== undefined;
    verifications.push(temps.verdict);
    lecturesJournal.push((await moteur.evaluer(reference, { base: BASE, quoi: "journal", lot: LOT_JOURNAL })).ms);
    await accueil(moteur);
  }
  const v = mediane(verifications);
  const vRef = mediane(lecturesJournal);
  ligne(`journal check (${rempli.journal} entries)`, v, vRef, "<= 1.2x", v <= 1.2 * vRef);
  console.log(`    (reference: the entries read alone, getAll over key ranges of ${LOT_JOURNAL}; verdict "${verdict.trim()}"; progress ${progres ? "shown" : "not seen"})`);

  await demarrage(moteur);
  await tachesLongues(moteur, rempli);
}

/** Cold reloads to the unlock screen with its PIN field painted, from navigation start. */
async function demarrage(moteur) {
  const temps = [];
  const references = [];
  let tardives = 0;
  for (let t = 0; t < TOURS; t++) {
    for (let essai = 1; ; essai++) {
      await moteur.rechargerAFroid(sonderDemarrage, { libelle: LIBELLE_PIN });
      const { ecran, tard } = await moteur.evaluer(attendreDemarrage);
      if (!tard) {
        temps.push(ecran);
        break;
      }
      tardives += 1;
      if (essai === ESSAIS_DEMARRAGE) throw new Error(`écran de déverrouillage déjà affiché avant la sonde, ${essai} fois de suite`);
    }
    references.push(await moteur.referenceDemarrage(ouvrirComptes, { base: BASE }));
  }
  const d = mediane(temps);
  const r = mediane(references);
  ligne("start -> unlock screen (PIN field), cold", d, r, `<= ${RATIO_DEMARRAGE}x`, d <= RATIO_DEMARRAGE * r);
  console.log(`    (${moteur.noteDemarrage}; reloads whose watch came too late, tried again: ${tardives})`);
}

/**
 * In the biggest module's list: a search typed key by key, a column sorted twice, the list
 * scrolled from top to bottom; for each, the main thread's longest task (or frame gap) and how
 * many went over the target.
 */
async function tachesLongues(moteur, rempli) {
  const module = MODULES.reduce((a, b) => (rempli.comptes[b.table] > rempli.comptes[a.table] ? b : a));
  const total = rempli.comptes[module.table];
  await moteur.recharger();
  await deverrouillerEcran(moteur);
  await moteur.evaluer(mesurer, { libelle: module.nom, marques: [{ nom: "liste", selecteur: ".keldra-module-comptage", nombre: total }] });

  const activites = [];
  const pendant = async (nom, activite) => {
    await moteur.evaluer(surveillerTaches);
    const detail = await activite();
    activites.push({ nom, detail, ...(await moteur.evaluer(releverTaches, { seuil: CIBLE_TACHE_MS, calmeMs: CALME_MS })) });
  };

  await pendant("search typed key by key", async () => {
    await moteur.taper(RECHERCHE, MOT_RECHERCHE, PAUSE_TOUCHE_MS);
    return `"${MOT_RECHERCHE}" typed, ${PAUSE_TOUCHE_MS} ms between keys`;
  });
  await moteur.effacer(RECHERCHE);
  await moteur.evaluer(attendre, { selecteur: ".keldra-module-comptage", nombre: total });

  await pendant("column sorted twice", async () => {
    let colonne = "";
    for (let clic = 0; clic < 2; clic++) {
      const { attribut: avant } = await moteur.evaluer(attendre, { selecteur: ENTETE_TRIEE });
      await moteur.cliquer(`${ENTETE_TRIEE} button`);
      ({ texte: colonne } = await moteur.evaluer(attendre, { selecteur: ENTETE_TRIEE, attribut: "aria-sort", avant }));
    }
    return `header "${colonne}" clicked twice`;
  });

  await pendant("list scrolled top to bottom", async () => {
    const { hauteur, enBas } = await moteur.evaluer(defiler, { selecteur: "tbody", pas: PAS_DEFILEMENT });
    if (!enBas) throw new Error("la liste n'a pas défilé jusqu'en bas");
    return `${Math.round(hauteur)} px scrolled in ${PAS_DEFILEMENT} steps, each painted`;
  });

  const battements = activites[0].images !== undefined;
  for (const a of activites) {
    ligne(`${battements ? "longest gap" : "longest task"}: ${a.nom}`, a.plusLongue, undefined, `none > ${CIBLE_TACHE_MS} ms`, a.auDela === 0, `${a.auDela} over ${CIBLE_TACHE_MS} ms`);
  }
  console.log(`    (${activites[0].methode}; ${module.nom}, ${total} records listed; ${activites.map((a) => a.detail).join("; ")})`);
  if (battements) {
    const images = activites.map((a) => `${a.nom} ${a.images.mediane.toFixed(0)} ms (longest ${a.images.plusLongue.toFixed(0)})`);
    console.log(`    (animation frames apart, median: ${images.join(", ")})`);
  }
}

console.log("Figures on a shared 2-core machine, with other work running: pessimistic.");
let echec = false;
for (const ouvrir of Object.values(choisis)) {
  const moteur = await ouvrir();
  try {
    await banc(moteur);
  } catch (erreur) {
    console.error(`${moteur.nom}: ${erreur.message}`);
    echec = true;
  } finally {
    await moteur.fermer();
  }
}
process.exit(echec ? 1 : 0);
