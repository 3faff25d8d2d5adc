// Lets a Node runner use the benchmarks' TypeScript helpers (such as the cash-desk records) without
// a build step: the file is transpiled with the interface's own TypeScript and imported as a module.
// Only for helpers without imports of their own.
import { readFileSync } from "node:fs";
import { exiger } from "./navigateur.mjs";

export async function importerTs(chemin) {
  const ts = exiger("typescript");
  const { outputText } = ts.transpileModule(readFileSync(chemin, "utf8"), {
    compilerOptions: { module: ts.ModuleKind.ESNext, target: ts.ScriptTarget.ES2022 },
    fileName: chemin,
  });
  return import(`data:text/javascript;base64,${Buffer.from(outputText).toString("base64")}`);
}
