// `import adresse from "x.svg?png"` gives the drawing rasterised at its own pixel size, as an
// inline PNG: documents and print pages take only images carried inside them. The drawing is
// the source kept in the repository; the PNG exists only in the build.
import { execFileSync } from "node:child_process";
import type { Plugin } from "vite";

const SUFFIXE = "?png";

export function rasteriser(chemin: string): Buffer {
  try {
    return execFileSync("rsvg-convert", ["--format", "png", chemin], { maxBuffer: 16 * 1024 * 1024 });
  } catch (erreur) {
    const cause = erreur instanceof Error ? erreur.message : String(erreur);
    throw new Error(`Rasterisation de ${chemin} impossible (rsvg-convert, paquet librsvg2-bin) : ${cause}`);
  }
}

export function pngDepuisSvg(): Plugin {
  return {
    name: "keldra-png-depuis-svg",
    enforce: "pre",
    async resolveId(source, importeur) {
      if (!source.endsWith(`.svg${SUFFIXE}`)) return null;
      const resolu = await this.resolve(source.slice(0, -SUFFIXE.length), importeur, { skipSelf: true });
      return resolu ? `${resolu.id}${SUFFIXE}` : null;
    },
    load(id) {
      if (!id.endsWith(`.svg${SUFFIXE}`)) return null;
      const chemin = id.slice(0, -SUFFIXE.length);
      this.addWatchFile(chemin);
      return `export default ${JSON.stringify(`data:image/png;base64,${rasteriser(chemin).toString("base64")}`)};`;
    },
  };
}
