// A real reader decodes what the encoder draws: the SVG rasterised by rsvg-convert, read by zbarimg
// as raw bytes, so that no charset guess hides a wrong UTF-8 count.
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { imageQr } from "./imageQr";
import { matriceQr } from "./matrice";

const OUTILS = [
  ["rsvg-convert", "librsvg2-bin"],
  ["zbarimg", "zbar-tools"],
] as const;

let dossier: string;
beforeAll(() => {
  for (const [programme, paquet] of OUTILS) {
    const essai = spawnSync(programme, ["--version"]);
    if (essai.error) throw new Error(`${programme} is missing: install the Debian package ${paquet} (scripts/setup does).`);
  }
  dossier = mkdtempSync(join(tmpdir(), "keldra-qr-"));
});
afterAll(() => rmSync(dossier, { recursive: true, force: true }));

function lire(texte: string, nom: string): Buffer {
  const svg = join(dossier, `${nom}.svg`);
  const png = join(dossier, `${nom}.png`);
  writeFileSync(svg, decodeURIComponent(imageQr(texte).slice("data:image/svg+xml;charset=utf-8,".length)));
  const rendu = spawnSync("rsvg-convert", ["-o", png, svg]);
  expect(rendu.status, rendu.stderr.toString()).toBe(0);
  const lecture = spawnSync("zbarimg", ["--raw", "-q", "-Sbinary", png]);
  expect(lecture.status, `zbarimg found no code (${lecture.status})`).toBe(0);
  return lecture.stdout;
}

const texteDe = (n: number) => Array.from({ length: n }, (_, i) => "0123456789abcdefghijklmnopqrstuvwxyz"[i % 36]).join("");
const CAS: [string, string, number][] = [
  ["1 byte", "7", 1],
  ["17 bytes", texteDe(17), 1],
  ["30 bytes", texteDe(30), 2],
  ["50 bytes", texteDe(50), 3],
  ["70 bytes", texteDe(70), 4],
  ["100 bytes", texteDe(100), 5],
  ["120 bytes", texteDe(120), 6],
  ["150 bytes", texteDe(150), 7],
  ["192 bytes", texteDe(192), 8],
  // 32 characters, 37 bytes: counted in characters it would fit version 2.
  ["accents", "Séance à 18h : café, thé, Élodie", 3],
  ["join link", "http://192.168.1.10:47820/rejoindre-equipe?invite=042917", 4],
];

describe("QR code read back by zbarimg", () => {
  it.each(CAS)("%s", (nom, texte, version) => {
    expect(matriceQr(texte).version.numero).toBe(version);
    expect(lire(texte, nom.replace(/\W/g, "_")).equals(Buffer.from(texte, "utf8"))).toBe(true);
  });

  it("reads the first 192 bytes of a longer text", () => {
    const texte = texteDe(250);
    expect(lire(texte, "long").toString("utf8")).toBe(texte.slice(0, 192));
  });
});
