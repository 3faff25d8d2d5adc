// The release-signing script against the interface's own reader and verifier: what it signs must pass
// the application's check, and what the application would refuse or misread is never signed.
import { execFile } from "node:child_process";
import { createHash, createPublicKey, generateKeyPairSync } from "node:crypto";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { lireManifeste } from "./manifeste";
import { manifesteNonSigne } from "./signatureDeTest";
import { verifierManifeste } from "./verification";

const SCRIPT = fileURLToPath(new URL("../../../../scripts/signer-manifeste.mjs", import.meta.url));
const INSTALLEUR = Buffer.from("MZ\x90\x00 installeur de test");

let dossier: string;
let chemins: { cle: string; installeur: string };
let publique: string;

interface Sortie {
  code: number;
  stdout: string;
  stderr: string;
}

/** Runs the script on a manifest; the test key stands for the maker's unless `cleEtrangere`. */
function signer(manifeste: Record<string, unknown>, cleEtrangere = false): Promise<Sortie> {
  const chemin = join(dossier, `manifeste-${Math.random().toString(36).slice(2)}.json`);
  writeFileSync(chemin, JSON.stringify(manifeste));
  const env = cleEtrangere ? { ...process.env, SIGNER_MANIFESTE_CLES_ESSAI: "" } : { ...process.env, SIGNER_MANIFESTE_CLES_ESSAI: publique };
  return new Promise((resoudre) => {
    execFile(process.execPath, [SCRIPT, chemins.cle, chemin, chemins.installeur], { env }, (erreur, stdout, stderr) =>
      resoudre({ code: erreur ? (typeof erreur.code === "number" ? erreur.code : -1) : 0, stdout, stderr }),
    );
  });
}

const aSigner: Record<string, unknown> = { ...manifesteNonSigne() };

beforeAll(() => {
  dossier = mkdtempSync(join(tmpdir(), "signer-manifeste-"));
  const { privateKey } = generateKeyPairSync("ed25519");
  chemins = { cle: join(dossier, "cle.pem"), installeur: join(dossier, "installeur.exe") };
  writeFileSync(chemins.cle, privateKey.export({ format: "pem", type: "pkcs8" }));
  writeFileSync(chemins.installeur, INSTALLEUR);
  publique = createPublicKey(privateKey).export({ format: "jwk" }).x ?? "";
});

afterAll(() => rmSync(dossier, { recursive: true, force: true }));

describe("release-signing script", () => {
  it.each<[string, Record<string, unknown>]>([
    ["a numeric build code", aSigner],
    ["a build code written as text", { ...aSigner, version_code: "22" }],
  ])("signs %s so that the application's verifier accepts it under the maker's key", async (_cas, manifeste) => {
    const sortie = await signer(manifeste);
    expect(sortie.code, sortie.stderr).toBe(0);
    const lu = lireManifeste(sortie.stdout);
    expect(lu).toMatchObject({
      sha256_binaire: createHash("sha256").update(INSTALLEUR).digest("hex"),
      size_bytes: INSTALLEUR.length,
      version_code: 22,
    });
    expect(await verifierManifeste(lu ?? { ok: false }, [publique])).toEqual({ valide: true, raison: "" });
  });

  it.each<[string, Record<string, unknown>, boolean, RegExp]>([
    ["a build code that is not a number", { ...aSigner, version_code: "22a" }, false, /« version_code » doit être un nombre \(reçu "22a"\)/],
    ["a missing build code", { ...aSigner, version_code: undefined }, false, /« version_code » doit être un nombre/],
    ["a slug that is not text", { ...aSigner, slug: 7 }, false, /« slug » absent/],
    ["a download on another host", { ...aSigner, download_url: "https://autre.example/gymora.exe" }, false, /« download_url » doit être sur https:\/\/keldra\.com\//],
    ["a download over plain HTTP", { ...aSigner, download_url: "http://www.keldra.com/gymora.exe" }, false, /« download_url »/],
    ["a host that only starts like the maker's", { ...aSigner, download_url: "https://keldra.com.autre.example/gymora.exe" }, false, /« download_url »/],
    ["a user part hiding another host", { ...aSigner, download_url: "https://keldra.com@autre.example/gymora.exe" }, false, /« download_url »/],
    ["a missing download address", { ...aSigner, download_url: undefined }, false, /« download_url » absent/],
    ["a key the application does not hold", aSigner, true, /Clé privée refusée : sa clé publique .* n'est pas une des clés de l'application/],
  ])("refuses %s with a French reason and signs nothing", async (_cas, manifeste, cleEtrangere, raison) => {
    const sortie = await signer(manifeste, cleEtrangere);
    expect(sortie).toMatchObject({ code: 1, stdout: "" });
    expect(sortie.stderr).toMatch(raison);
  });
});
