// Codes generated for the rows of one import. The rows all come from the same instant, so the
// generator would give each the same code: the first row takes it and each later row the next
// number after it, past the generator's four digits when the file is that long (no code is then
// reused however many rows come), skipping the codes the file itself holds.

/** Gives a new code at each call; the skipped codes are the only work beyond one step per row. */
export function codesDistincts(premier: string, pris: ReadonlySet<string>): () => string {
  const [, tete = "", chiffres = ""] = /^(.*?)(\d*)$/.exec(premier) ?? [];
  let numero = Number(chiffres);
  return () => {
    let code = `${tete}${String(numero++).padStart(chiffres.length, "0")}`;
    while (pris.has(code)) code = `${tete}${String(numero++).padStart(chiffres.length, "0")}`;
    return code;
  };
}
