// The two engines the benchmark drives the same way: the built interface in headless Chromium, and
// the application's own window (WebKitGTK) through WebKitWebDriver. Each opens a fresh profile,
// creates the owner, runs page functions, types the PIN, reloads, and stops what it started.
import { mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { CHROMIUM, CHROMIUM_ARGS, RACINE, chromium, servir } from "../commun/navigateur.mjs";
import { creerProprietaire as creerDansChromium, PIN } from "../shell/profil.mjs";
import { inPage, processGroup, startDesktopSession } from "../../ui/e2e/desktop/session.mjs";
import { attendreTexte, champ, creerProprietaire as creerDansFenetre } from "../../ui/e2e/desktop/interactions.mjs";

const LIBELLE_PIN = "Code PIN (6 chiffres) *";
const BOUTON_DEVERROUILLER = "Déverrouiller l'application";
// Filling 100 000 records and sealing 100 000 entries takes minutes in the window.
const SCRIPT_TIMEOUT_MS = 15 * 60_000;

export async function ouvrirChromium() {
  const serveur = await servir(join(RACINE, "ui", "dist"));
  const profil = mkdtempSync(join(tmpdir(), "keldra-banc-registres-"));
  let contexte;
  const fermer = async () => {
    await contexte?.close();
    await serveur.fermer();
    rmSync(profil, { recursive: true, force: true });
  };
  try {
    contexte = await chromium.launchPersistentContext(profil, {
      executablePath: CHROMIUM,
      args: CHROMIUM_ARGS,
      locale: "fr-FR",
      viewport: { width: 1280, height: 800 },
    });
    const page = contexte.pages()[0] ?? (await contexte.newPage());
    page.setDefaultTimeout(SCRIPT_TIMEOUT_MS);
    page.on("pageerror", (e) => console.error(`page error: ${e.message}`));
    await page.goto(serveur.url);
    await creerDansChromium(page);
    return {
      nom: "Chromium (headless)",
      evaluer: (fonction, argument) => page.evaluate(fonction, argument),
      recharger: async () => {
        await page.evaluate(() => sessionStorage.clear());
        await page.reload();
        await page.getByRole("button", { name: BOUTON_DEVERROUILLER }).waitFor();
      },
      taperPin: () => page.getByLabel(LIBELLE_PIN).fill(PIN),
      attendreTexte: (texte) => page.getByText(texte, { exact: false }).first().waitFor(),
      memoire: () => undefined,
      fermer,
    };
  } catch (erreur) {
    await fermer();
    throw erreur;
  }
}

/** Proportional set size of a process in kB (smaps_rollup's Pss line), 0 once it has ended. */
function pssKo(pid) {
  try {
    return Number(/^Pss:\s+(\d+) kB/m.exec(readFileSync(`/proc/${pid}/smaps_rollup`, "utf8"))?.[1] ?? 0);
  } catch {
    return 0;
  }
}

/** The process group of the session's driver: the one process whose HOME is the session's own. */
function groupeSession(home) {
  for (const entree of readdirSync("/proc")) {
    if (!/^\d+$/.test(entree)) continue;
    try {
      if (!readFileSync(`/proc/${entree}/comm`, "utf8").startsWith("WebKitWebDrive")) continue;
      if (!readFileSync(`/proc/${entree}/environ`, "utf8").split("\0").includes(`HOME=${home}`)) continue;
      return Number(entree);
    } catch {
      continue;
    }
  }
  throw new Error("processus de la session introuvable");
}

export async function ouvrirFenetre() {
  const session = await startDesktopSession();
  const { driver } = session;
  try {
    await driver.manage().setTimeouts({ script: SCRIPT_TIMEOUT_MS });
    await creerDansFenetre(driver, PIN, "Salle Banc");
    const pgid = groupeSession(session.folders.home);
    const evaluer = async (fonction, argument) => {
      const { value, error } = await inPage(driver, fonction.toString(), argument);
      if (error !== undefined) throw new Error(String(error?.message ?? error));
      return value;
    };
    return {
      nom: "desktop window (WebKitGTK)",
      evaluer,
      recharger: async () => {
        await driver.executeScript("sessionStorage.clear()");
        await driver.navigate().refresh();
        await attendreTexte(driver, BOUTON_DEVERROUILLER);
      },
      taperPin: async () => (await champ(driver, LIBELLE_PIN)).sendKeys(PIN),
      attendreTexte: (texte) => attendreTexte(driver, texte),
      /** MB of PSS of the window's processes (UI, web, network): the driver's group without the driver. */
      memoire: () => processGroup(pgid).filter((pid) => pid !== pgid).reduce((somme, pid) => somme + pssKo(pid), 0) / 1024,
      fermer: () => session.stop(),
    };
  } catch (erreur) {
    await session.stop();
    throw erreur;
  }
}
