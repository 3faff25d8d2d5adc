// The two engines the benchmark drives the same way: the built interface in headless Chromium, and
// the application's own window (WebKitGTK) through WebKitWebDriver. Each opens a fresh profile,
// creates the owner, runs page functions, types and clicks as a user does, reloads (also cold,
// with a page function watching the new document from as early as the engine allows), and stops
// what it started.
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { CHROMIUM, CHROMIUM_ARGS, RACINE, chromium, exiger, servir } from "../commun/navigateur.mjs";
import { creerProprietaire as creerDansChromium, PIN } from "../shell/profil.mjs";
import { inPage, processGroup, startDesktopSession } from "../../ui/e2e/desktop/session.mjs";
import { attendreTexte, champ, creerProprietaire as creerDansFenetre } from "../../ui/e2e/desktop/interactions.mjs";

const { By, Key } = exiger("selenium-webdriver");

export const LIBELLE_PIN = "Code PIN (6 chiffres) *";
const BOUTON_DEVERROUILLER = "Déverrouiller l'application";
// Filling 100 000 records and sealing 100 000 entries takes minutes in the window.
const SCRIPT_TIMEOUT_MS = 15 * 60_000;
const RELOAD_TIMEOUT_MS = 60_000;
// The start reference is read once the reloaded application has settled, not against its own start.
const REFERENCE_SETTLE_MS = 500;
const PAGE_REFERENCE = "banc-reference-demarrage.html";

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
/** The source of a page function called with `argument`, to run as a script of its own. */
const appel = (fonction, argument) => `(${fonction})(${JSON.stringify(argument ?? {})})`;

export async function ouvrirChromium() {
  // The built bundle, copied so that the start reference's page is served beside it by the same
  // server, from the same origin (so it opens the application's own database), with the same
  // headers: "no-store", so that no reload is helped by the HTTP cache.
  const site = mkdtempSync(join(tmpdir(), "keldra-banc-registres-site-"));
  cpSync(join(RACINE, "ui", "dist"), site, { recursive: true });
  const serveur = await servir(site);
  const profil = mkdtempSync(join(tmpdir(), "keldra-banc-registres-"));
  let contexte;
  let page;
  let cdp;
  const fermer = async () => {
    await contexte?.close();
    await serveur.fermer();
    rmSync(profil, { recursive: true, force: true });
    rmSync(site, { recursive: true, force: true });
  };
  try {
    const lancer = async () => {
      contexte = await chromium.launchPersistentContext(profil, {
        executablePath: CHROMIUM,
        args: CHROMIUM_ARGS,
        locale: "fr-FR",
        viewport: { width: 1280, height: 800 },
      });
      page = contexte.pages()[0] ?? (await contexte.newPage());
      page.setDefaultTimeout(SCRIPT_TIMEOUT_MS);
      page.on("pageerror", (e) => console.error(`page error: ${e.message}`));
      await page.goto(serveur.url);
      cdp = await contexte.newCDPSession(page);
      await cdp.send("Page.enable");
    };
    await lancer();
    await creerDansChromium(page);
    return {
      nom: "Chromium (headless)",
      evaluer: (fonction, argument) => page.evaluate(fonction, argument),
      /** A new browser on the same profile, at the unlock screen. */
      redemarrer: async () => {
        await contexte.close();
        await lancer();
        await page.getByRole("button", { name: BOUTON_DEVERROUILLER }).waitFor();
      },
      recharger: async () => {
        await page.evaluate(() => sessionStorage.clear());
        await page.reload();
        await page.getByRole("button", { name: BOUTON_DEVERROUILLER }).waitFor();
      },
      /** A reload to the unlock screen, `sonde` running in the new document before any of its own scripts. */
      rechargerAFroid: async (sonde, argument) => {
        await page.evaluate(() => sessionStorage.clear());
        const { identifier } = await cdp.send("Page.addScriptToEvaluateOnNewDocument", { source: appel(sonde, argument) });
        try {
          await page.reload();
        } finally {
          await cdp.send("Page.removeScriptToEvaluateOnNewDocument", { identifier });
        }
      },
      /** ms from navigation start to the end of `fonction` run alone by a page of its own, then back to the application. */
      referenceDemarrage: async (fonction, argument) => {
        writeFileSync(
          join(site, PAGE_REFERENCE),
          `<!doctype html><html lang="fr"><head><meta charset="UTF-8"><title>Référence</title></head>` +
            `<body><script>window.banc = ${appel(fonction, argument)};</script></body></html>`,
        );
        await page.goto(`${serveur.url}${PAGE_REFERENCE}`);
        const { fin } = await page.evaluate(() => window.banc);
        await page.goto(serveur.url);
        await page.getByRole("button", { name: BOUTON_DEVERROUILLER }).waitFor();
        return fin;
      },
      noteDemarrage:
        "watched from document start (a script added through CDP); reference: a page served beside the bundle by the same " +
        "server that only opens the base, reads comptes with one getAll() and paints a line; every answer no-store",
      taper: (selecteur, texte, pauseMs) => page.locator(selecteur).first().pressSequentially(texte, { delay: pauseMs }),
      effacer: async (selecteur) => {
        await page.locator(selecteur).first().press("Control+A");
        await page.locator(selecteur).first().press("Backspace");
      },
      cliquer: (selecteur) => page.locator(selecteur).first().click(),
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
  // Scripts do not wait for a navigation to end, so that one sent just after a reload reaches the
  // new document while the application is still starting (see rechargerAFroid); a reload waits for
  // its new document itself.
  // The user's folders outlive a session, so that the window can start again on the same profile.
  const dossier = mkdtempSync(join(tmpdir(), "keldra-banc-registres-fenetre-"));
  let session;
  let driver;
  let pgid;
  const lancer = async () => {
    session = await startDesktopSession({ storage: dossier, capabilities: { pageLoadStrategy: "none" } });
    driver = session.driver;
    await driver.manage().setTimeouts({ script: SCRIPT_TIMEOUT_MS });
    pgid = groupeSession(session.folders.home);
  };
  const fermer = async () => {
    await session?.stop();
    rmSync(dossier, { recursive: true, force: true });
  };
  try {
    await lancer();
    await creerDansFenetre(driver, PIN, "Salle Banc");
    const evaluer = async (fonction, argument) => {
      const { value, error } = await inPage(driver, fonction.toString(), argument);
      if (error !== undefined) throw new Error(typeof error?.message === "string" ? error.message : JSON.stringify(error));
      return value;
    };
    // WebDriver offers no script at document start here, so the reload is asked from the page and
    // `sonde` sent again until it answers from the new document: the driver's first script there
    // runs as soon as the page's main thread is free, while the application still waits for its
    // database (`sonde` tells when it came too late). The window serves the bundle built into the
    // program, from memory: a reload is the coldest start a window has short of a new process.
    const rechargerAFroid = async (sonde = () => performance.timeOrigin, argument) => {
      const avant = await evaluer(() => {
        sessionStorage.clear();
        return performance.timeOrigin;
      });
      await driver.executeScript("setTimeout(() => location.reload(), 0)");
      const limite = Date.now() + RELOAD_TIMEOUT_MS;
      for (;;) {
        const reponse = await evaluer(sonde, argument).catch(() => undefined);
        const origine = typeof reponse === "number" ? reponse : reponse?.origine;
        if (origine !== undefined && origine !== avant) return;
        if (Date.now() > limite) throw new Error("rechargement de la fenêtre jamais vu");
      }
    };
    const recharger = async () => {
      await rechargerAFroid();
      await attendreTexte(driver, BOUTON_DEVERROUILLER);
    };
    const element = (selecteur) => driver.findElement(By.css(selecteur));
    return {
      nom: "desktop window (WebKitGTK)",
      evaluer,
      /** A new window (new UI, web and network processes) on the same profile, at the unlock screen. */
      redemarrer: async () => {
        await session.stop();
        await lancer();
        await attendreTexte(driver, BOUTON_DEVERROUILLER);
      },
      recharger,
      rechargerAFroid,
      /**
       * The window serves nothing but the bundle built into the program, under its own origin: a page
       * of the benchmark's cannot be served there without changing the program, and one from
       * elsewhere would not see the application's database. So the reference is taken inside the
       * application's page after the same cold reload: the document's own arrival (responseEnd)
       * plus `fonction` (open, getAll, a painted line) timed once the page has settled.
       */
      referenceDemarrage: async (fonction, argument) => {
        await recharger();
        await sleep(REFERENCE_SETTLE_MS);
        const { debut, fin, documentRecu } = await evaluer(fonction, argument);
        return documentRecu + (fin - debut);
      },
      noteDemarrage:
        "watched by the driver's first script in the reloaded document; reference measured inside the reloaded application " +
        "page (no page of the bench's can be served from the window's origin): the document's arrival plus opening the base, " +
        "one getAll() of comptes and a painted line",
      taper: async (selecteur, texte, pauseMs) => {
        const saisie = await element(selecteur);
        for (const touche of texte) {
          await saisie.sendKeys(touche);
          await sleep(pauseMs);
        }
      },
      effacer: async (selecteur) => (await element(selecteur)).sendKeys(Key.chord(Key.CONTROL, "a"), Key.BACK_SPACE),
      cliquer: async (selecteur) => (await element(selecteur)).click(),
      taperPin: async () => (await champ(driver, LIBELLE_PIN)).sendKeys(PIN),
      attendreTexte: (texte) => attendreTexte(driver, texte),
      /** MB of PSS of the window's processes (UI, web, network): the driver's group without the driver. */
      memoire: () => processGroup(pgid).filter((pid) => pid !== pgid).reduce((somme, pid) => somme + pssKo(pid), 0) / 1024,
      fermer,
    };
  } catch (erreur) {
    await fermer();
    throw erreur;
  }
}
