import { beforeAll, describe, expect, it, vi } from "vitest";
import type { ResultatTelechargementMaj } from "../../bridge";
import { installerMiseAJour, nomInstalleur, tailleAnnoncee, type DependancesInstallation, type Progression } from "./installation";
import type { Manifeste } from "./manifeste";
import { cleDeTest, EMPREINTE, manifesteNonSigne, type CleDeTest } from "./signatureDeTest";
import { RAISONS_REFUS } from "./verification";

let cle: CleDeTest;
let signe: Manifeste;

beforeAll(async () => {
  cle = await cleDeTest();
  signe = await cle.signer(manifesteNonSigne("2.2.0"));
});

function dependances(telechargement: ResultatTelechargementMaj, plateforme = "windows") {
  const etapes: Progression[] = [];
  const d = {
    cles: [cle.publique],
    slug: "gymora",
    plateforme,
    versionActuelle: "2.1.0",
    utilisateur: "proprietaire",
    sauvegarder: vi.fn(async () => ({ ok: true as const, valeur: { totalFiches: 15 } })),
    telecharger: vi.fn(async () => telechargement),
    journaliser: vi.fn(async () => ({ ok: true as const, valeur: undefined })),
    progression: (p: Progression) => etapes.push(p),
  } satisfies DependancesInstallation;
  return { d, etapes };
}

describe("update install", () => {
  it("backs up, has the host fetch the installer with the normalised digest, and journals the handover", async () => {
    const message = "Installeur Windows vérifié (SHA-256 conforme) et lancé. Vos données restent intactes.";
    const { d, etapes } = dependances({ ok: true, path: "/u/KELDRA_gymora_v2.2.0.exe", sha256: EMPREINTE, message });
    const manifeste = { ...signe, sha256_binaire: ` ${EMPREINTE.toUpperCase()} ` };
    expect(await installerMiseAJour(manifeste, d)).toEqual({ ok: true, cheminLocal: "/u/KELDRA_gymora_v2.2.0.exe", message });
    expect(d.sauvegarder).toHaveBeenCalledWith("proprietaire");
    expect(d.telecharger).toHaveBeenCalledWith(signe.download_url, "KELDRA_gymora_v2.2.0.exe", EMPREINTE, 52_428_800);
    expect(d.journaliser).toHaveBeenCalledWith("proprietaire", "INSTALLATION_MAJ_VERIFIEE", "2.2.0", EMPREINTE.slice(0, 16));
    expect(etapes.map((e) => [e.pourcent, e.recuMo, e.totalMo])).toEqual([
      [2, 1, 50],
      [5, 2.5, 50],
      [20, 10, 50],
      [100, 50, 50],
    ]);
  });

  it("hands the host the announced size only when it is a whole positive number of bytes", () => {
    const cas: [number | undefined, number][] = [[52_428_800, 52_428_800], [undefined, 0], [0, 0], [-5, 0], [1.5, 0], [Number.NaN, 0], [2 ** 60, 0]];
    for (const [size_bytes, attendu] of cas) expect(tailleAnnoncee({ ...signe, size_bytes }), String(size_bytes)).toBe(attendu);
  });

  it("stops before anything is written when the manifest no longer verifies", async () => {
    const { d } = dependances({ ok: true, message: "" });
    expect(await installerMiseAJour({ ...signe, version_code: 99 }, d)).toEqual({ ok: false, message: RAISONS_REFUS.signatureRefusee });
    expect(d.sauvegarder).not.toHaveBeenCalled();
    expect(d.telecharger).not.toHaveBeenCalled();
  });

  it.each([
    ["windows", "Échec de la mise à jour Windows : Support natif indisponible."],
    ["web", "Échec de la mise à jour Windows : Support natif indisponible."],
    ["linux", "Échec de la mise à jour : Support natif indisponible."],
  ])("reports the host's refusal on %s and journals no install", async (plateforme, message) => {
    const { d } = dependances({ ok: false, message: "Support natif indisponible." }, plateforme);
    expect(await installerMiseAJour(signe, d)).toEqual({ ok: false, message });
    expect(d.sauvegarder).toHaveBeenCalled();
    expect(d.journaliser).not.toHaveBeenCalled();
  });

  it.each<[Partial<Manifeste>, string]>([
    [{ filename: "Setup Gymora.exe" }, "Setup Gymora.exe"],
    [{ platform: "windows" }, "KELDRA_gymora_v2.2.0.exe"],
    [{ platform: "linux" }, "KELDRA_gymora_v2.2.0.run"],
    [{ platform: "android" }, "KELDRA_gymora_v2.2.0.apk"],
  ])("names the installer from %o", (membres, nom) => {
    const { filename: _f, platform: _p, ...base } = signe;
    expect(nomInstalleur({ ...base, ...membres }, "gymora")).toBe(nom);
  });
});
