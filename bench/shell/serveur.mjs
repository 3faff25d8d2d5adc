// A static server for the built bundle on 127.0.0.1: the files of ui/dist, index.html for other paths.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize } from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".svg": "image/svg+xml",
  ".woff2": "font/woff2",
  ".woff": "font/woff",
  ".png": "image/png",
};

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
