// Lets a Node tool use the interface's TypeScript modules (the manifest rules, the benchmarks'
// records) without a build step: the file is transpiled with the interface's own TypeScript and
// imported as a module. Only for modules whose own imports are types.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { fileURLToPath } from "node:url";

export const RACINE = fileURLToPath(new URL("..", import.meta.url));
const exiger = createRequire(join(RACINE, "ui", "package.json"));

export async function importerTs(chemin) {
  const ts = exiger("typescript");
  const { outputText } = ts.transpileModule(readFileSync(chemin, "utf8"), {
    compilerOptions: { module: ts.ModuleKind.ESNext, target: ts.ScriptTarget.ES2022 },
    fileName: chemin,
  });
  return import(`data:text/javascript;base64,${Buffer.from(outputText).toString("base64")}`);
}
