// What every browser benchmark shares: the interface's packages, Debian's Chromium launched as the
// end-to-end tests launch it, a static server on 127.0.0.1, and the median.
import { readFileSync } from "node:fs";
import { readFile } from "node:fs/promises";
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { extname, join, normalize } from "node:path";
import { fileURLToPath } from "node:url";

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
