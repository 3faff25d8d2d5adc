// Benchmarks over a large subscriptions register, in headless Chromium and in the desktop window:
// the engines named on the command line, and a fresh profile filled, started again and unlocked.
import { ouvrirChromium, ouvrirFenetre } from "../registres/moteurs.mjs";
import { remplirAbonnements } from "./abonnements-page.mjs";

const BASE = "keldra_com_keldra_gymora";
const TABLE = "abonnes_salle_fitness";
const BOUTON_DEVERROUILLER = ".keldra-deverrouillage button[type=submit]";

/** The engine given as the first argument (`chromium` or `fenetre`), else both; exits with `usage` on another name. */
export function moteursChoisis(usage) {
  const tous = { chromium: ouvrirChromium, fenetre: ouvrirFenetre };
  const nom = process.argv[2];
  const choisis = nom ? { [nom]: tous[nom] } : tous;
  if (Object.values(choisis).some((m) => m === undefined)) {
    console.error(`usage: ${usage}`);
    process.exit(2);
  }
  return choisis;
}

/** Writes the subscriptions (see remplirAbonnements), starts the application again on them and unlocks it. */
export async function demarrerSurAbonnements(moteur, remplissage) {
  await moteur.evaluer(remplirAbonnements, { base: BASE, table: TABLE, ...remplissage });
  await moteur.redemarrer();
  await moteur.taperPin();
  await moteur.cliquer(BOUTON_DEVERROUILLER);
}
