// Documents sit below the workspace: the workspace, the training and the access screens open them,
// so an import the other way would tie the PDF and print code to the shell.
import { readdirSync, readFileSync } from "node:fs";
import { dirname, join, relative, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";

const DOCUMENTS = dirname(fileURLToPath(import.meta.url));
const SOURCES = resolve(DOCUMENTS, "..");
const IMPORT = /(?:\bfrom\s*|\bimport\s*\(?\s*)["']([^"']+)["']/g;

function fichiers(dossier: string): string[] {
  return readdirSync(dossier, { withFileTypes: true, recursive: true })
    .filter((entree) => entree.isFile() && /\.tsx?$/.test(entree.name))
    .map((entree) => join(entree.parentPath, entree.name));
}

function domainesImportes(fichier: string): string[] {
  const domaines: string[] = [];
  for (const [, chemin] of readFileSync(fichier, "utf8").matchAll(IMPORT)) {
    if (!chemin?.startsWith(".")) continue;
    const cible = relative(SOURCES, resolve(dirname(fichier), chemin));
    domaines.push(cible.split(/[\\/]/)[0] ?? "");
  }
  return domaines;
}

describe("documents' dependencies", () => {
  it("import nothing from the workspace", () => {
    const fautifs = fichiers(DOCUMENTS).filter((fichier) => domainesImportes(fichier).includes("workspace"));
    expect(fautifs.map((fichier) => relative(SOURCES, fichier))).toEqual([]);
  });
});
