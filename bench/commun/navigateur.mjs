// What every browser benchmark shares: the interface's packages, the Vite build of a benchmark page,
// Debian's Chromium launched as the end-to-end tests launch it on an on-disk profile (so that durable
// commits really reach the disk), a static server on 127.0.0.1, and the median.
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { readFile } from "node:fs/promises";
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, extname, join, normalize } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

export const RACINE = fileURLToPath(new URL("../..", import.meta.url));
/** `require` resolving from ui/, where the packages are installed. */
export const exiger = createRequire(join(RACINE, "ui", "package.json"));
export const { chromium } = exiger("playwright-core");
export const CHROMIUM = "/usr/bin/chromium";
export const CHROMIUM_ARGS = JSON.parse(readFileSync(join(RACINE, "ui", "e2e", "chromium-args.json"), "utf8"));

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".svg": "image/svg+xml",
  ".woff2": "font/woff2",
  ".woff": "font/woff",
  ".png": "image/png",
};

/** Serves a folder on 127.0.0.1; paths that are not files get its index.html. */
export async function servir(dossier) {
  const serveur = createServer(async (requete, reponse) => {
    const chemin = normalize(decodeURIComponent(new URL(requete.url ?? "/", "http://x").pathname)).replace(/^(\.\.[/\\])+/, "");
    let fichier = join(dossier, chemin);
    let contenu;
    try {
      contenu = await readFile(fichier);
    } catch {
      fichier = join(dossier, "index.html");
      contenu = await readFile(fichier);
    }
    reponse.writeHead(200, { "content-type": TYPES[extname(fichier)] ?? "application/octet-stream", "cache-control": "no-store" });
    reponse.end(contenu);
  });
  await new Promise((ok) => serveur.listen(0, "127.0.0.1", ok));
  const { port } = serveur.address();
  return { url: `http://127.0.0.1:${port}/`, fermer: () => new Promise((ok) => serveur.close(ok)) };
}

export function mediane(valeurs) {
  const triees = [...valeurs].sort((a, b) => a - b);
  const m = Math.floor(triees.length / 2);
  return triees.length % 2 ? triees[m] : (triees[m - 1] + triees[m]) / 2;
}

/**
 * Builds the page of a benchmark (the folder `page/` beside its runner) into bench/out/{nom}. The page
 * imports the interface's sources, which find their packages in ui/node_modules; the page's own bare
 * imports (Preact and its JSX runtime, and `paquets`) are pointed there too.
 */
export async function construirePage(dossierBanc, nom, { paquets = [], build: reglages = {} } = {}) {
  const { build } = await import(pathToFileURL(exiger.resolve("vite")).href);
  const sortie = join(RACINE, "bench", "out", nom);
  const alias = ["preact", ...paquets].map((paquet) => ({
    find: new RegExp(`^${paquet}(?=/|$)`),
    replacement: dirname(exiger.resolve(`${paquet}/package.json`)),
  }));
  await build({
    configFile: false,
    root: join(dossierBanc, "page"),
    base: "./",
    logLevel: "warn",
    publicDir: join(RACINE, "ui", "assets"),
    resolve: { alias },
    oxc: { jsx: { runtime: "automatic", importSource: "preact" } },
    build: { outDir: sortie, emptyOutDir: true, target: "es2022", ...reglages },
  });
  return sortie;
}

/**
 * Serves a built page, opens it in Chromium on a fresh on-disk profile and waits for it to say it is
 * ready. `appeler(nom, ...args)` runs `window.banc[nom](...args)` in the page; `fermer()` stops everything.
 */
export async function ouvrirPage(sortie, nom, options = {}) {
  const serveur = await servir(sortie);
  const profil = mkdtempSync(join(tmpdir(), `keldra-banc-${nom}-`));
  let contexte;
  const fermer = async () => {
    await contexte?.close();
    await serveur.fermer();
    rmSync(profil, { recursive: true, force: true });
  };
  try {
    contexte = await chromium.launchPersistentContext(profil, { executablePath: CHROMIUM, headless: true, args: CHROMIUM_ARGS, ...options });
    const page = contexte.pages()[0] ?? (await contexte.newPage());
    page.on("pageerror", (e) => console.error(`page error: ${e.message}`));
    await page.goto(serveur.url);
    await page.waitForFunction(() => document.title === "prêt");
    const appeler = (fonction, ...args) => page.evaluate(([f, a]) => window.banc[f](...a), [fonction, args]);
    return { page, appeler, fermer };
  } catch (erreur) {
    await fermer();
    throw erreur;
  }
}
