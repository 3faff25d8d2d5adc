import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import type { EtatTelechargementMaj, ResultatTelechargementMaj } from "../../bridge";
import {
  ETAPE_SAUVEGARDE,
  ETAPE_TELECHARGEMENT,
  installerMiseAJour,
  nomInstalleur,
  progressionTelechargement,
  tailleAnnoncee,
  type DependancesInstallation,
  type Progression,
} from "./installation";
import type { Manifeste } from "./manifeste";
import { cleDeTest, EMPREINTE, manifesteNonSigne, type CleDeTest } from "./signatureDeTest";
import { RAISONS_REFUS } from "./verification";

let cle: CleDeTest;
let signe: Manifeste;

afterEach(() => {
  vi.useRealTimers();
});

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
    etatTelechargement: vi.fn(async (): Promise<EtatTelechargementMaj | undefined> => undefined),
    maintenant: () => 0,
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
    expect(etapes).toEqual([
      { etape: ETAPE_SAUVEGARDE, telechargement: false },
      { etape: ETAPE_TELECHARGEMENT, telechargement: true, pourcent: 0, recuMo: 0, totalMo: 50 },
    ]);
  });

  it("shows what the host received, asked once a second while the download runs, and stops asking after it", async () => {
    vi.useFakeTimers({ toFake: ["setInterval", "clearInterval"] });
    let finir: (r: ResultatTelechargementMaj) => void = () => undefined;
    let horloge = 0;
    const etats: (EtatTelechargementMaj | undefined)[] = [
      { enCours: true, octetsRecus: 13_107_200, octetsAnnonces: 0 },
      undefined,
      { enCours: true, octetsRecus: 36_700_160, octetsAnnonces: 0 },
      { enCours: false, octetsRecus: 0, octetsAnnonces: 0 },
    ];
    const { d, etapes } = dependances({ ok: true, message: "" });
    d.telecharger.mockImplementation(() => new Promise((r) => (finir = r)));
    d.etatTelechargement.mockImplementation(async () => etats.shift());
    d.maintenant = () => horloge;
    const { size_bytes: _taille, ...sansTaille } = signe;
    const fin = installerMiseAJour(sansTaille, d);
    await vi.waitFor(() => expect(d.telecharger).toHaveBeenCalled());
    for (const secondes of [1, 2, 3, 4]) {
      horloge = secondes * 1000 + 400;
      await vi.advanceTimersByTimeAsync(1000);
    }
    finir({ ok: false, message: "Téléchargement interrompu. Appuyez sur Réessayer." });
    await fin;
    await vi.advanceTimersByTimeAsync(3000);
    expect(d.etatTelechargement).toHaveBeenCalledTimes(4);
    expect(etapes.slice(1)).toEqual([
      { etape: ETAPE_TELECHARGEMENT, telechargement: true, recuMo: 0, ecouleS: 0 },
      { etape: ETAPE_TELECHARGEMENT, telechargement: true, recuMo: 12.5, ecouleS: 1 },
      { etape: ETAPE_TELECHARGEMENT, telechargement: true, recuMo: 35, ecouleS: 3 },
    ]);
  });

  it.each<[number, number, number, Partial<Progression>]>([
    [0, 52_428_800, 0, { pourcent: 0, recuMo: 0, totalMo: 50 }],
    [1_048_576, 52_428_800, 900, { pourcent: 2, recuMo: 1, totalMo: 50 }],
    [52_428_799, 52_428_800, 60_000, { pourcent: 99, recuMo: 50, totalMo: 50 }],
    [53_000_000, 52_428_800, 60_000, { pourcent: 100, recuMo: 50.5, totalMo: 50 }],
    [5_242_880, 0, 61_999, { recuMo: 5, ecouleS: 61 }],
  ])("reads %i bytes of %i after %i ms", (recus, annonces, ms, attendu) => {
    expect(progressionTelechargement(recus, annonces, ms)).toEqual({ etape: ETAPE_TELECHARGEMENT, telechargement: true, ...attendu });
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
