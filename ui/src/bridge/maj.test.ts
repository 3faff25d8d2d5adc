// @vitest-environment happy-dom
import { afterEach, describe, expect, it } from "vitest";
import { installerHoteFactice, retirerHoteFactice } from "./hoteFactice";
import { annulerTelechargementMaj, etatTelechargementMaj, lireManifesteMaj, telechargerEtLancerMaj } from "./maj";

afterEach(retirerHoteFactice);

const URL_MANIFESTE = "https://www.keldra.com/wp-json/keldra/v2/update/manifest?app=gymora";
const SHA = "a".repeat(64);

describe("update wrappers in a plain browser", () => {
  it("have no manifest and cannot install", async () => {
    expect(await lireManifesteMaj(URL_MANIFESTE)).toBeUndefined();
    expect(await telechargerEtLancerMaj("https://keldra.com/x.exe", "x.exe", SHA, 2048)).toEqual({
      ok: false,
      message: "Support natif indisponible.",
    });
  });
});

describe("update wrappers with the host", () => {
  it("hand back the manifest answer", async () => {
    const invoke = installerHoteFactice({
      verifier_manifeste_maj_http: JSON.stringify({ status: 404, body: "<p>absent</p>", error: "" }),
    });
    expect(await lireManifesteMaj(URL_MANIFESTE)).toEqual({ status: 404, body: "<p>absent</p>", error: "" });
    expect(invoke).toHaveBeenCalledWith("verifier_manifeste_maj_http", { url: URL_MANIFESTE });
  });

  it("turn a refused manifest call into a refusal with the error", async () => {
    installerHoteFactice({ verifier_manifeste_maj_http: { rejet: "Destination manifeste non autorisée (UNI-33)." } });
    expect(await lireManifesteMaj("http://ailleurs.example/")).toEqual({
      status: 0,
      body: "",
      error: "Destination manifeste non autorisée (UNI-33).",
      refusee: true,
    });
  });

  it("hand back the download result and the host's refusal", async () => {
    const resultat = { ok: true, path: "C:\\u\\keldra-update-setup.exe", sha256: SHA, message: "Installeur lancé." };
    const invoke = installerHoteFactice({ telecharger_et_lancer_maj_exe: JSON.stringify(resultat) });
    expect(await telechargerEtLancerMaj("https://keldra.com/x.exe", "x.exe", SHA, 2048)).toEqual(resultat);
    expect(invoke).toHaveBeenCalledWith("telecharger_et_lancer_maj_exe", {
      url: "https://keldra.com/x.exe",
      nomFichier: "x.exe",
      sha256Attendu: SHA,
      tailleOctets: 2048,
    });

    const refus = "Contrôle SHA-256 refusé : fichier supprimé automatiquement. Vos données sont intactes.";
    installerHoteFactice({ telecharger_et_lancer_maj_exe: { rejet: refus } });
    expect(await telechargerEtLancerMaj("https://keldra.com/x.exe", "x.exe", SHA, 2048)).toEqual({ ok: false, message: refus });
  });
});

describe("download progress and cancel", () => {
  it("read the host's progress, and nothing from an answer that cannot be read", async () => {
    const invoke = installerHoteFactice({ etat_telechargement_maj: JSON.stringify({ enCours: true, octetsRecus: 1_048_576, octetsAnnonces: 0 }) });
    expect(await etatTelechargementMaj()).toEqual({ enCours: true, octetsRecus: 1_048_576, octetsAnnonces: 0 });
    expect(invoke).toHaveBeenCalledWith("etat_telechargement_maj", {});
    for (const illisible of ["[1]", "pas du JSON", { rejet: "panne" }] as const) {
      installerHoteFactice({ etat_telechargement_maj: illisible });
      expect(await etatTelechargementMaj(), JSON.stringify(illisible)).toBeUndefined();
    }
  });

  it("ask the host to cancel and pass on its refusal", async () => {
    const invoke = installerHoteFactice({ annuler_telechargement_maj: "" });
    expect(await annulerTelechargementMaj()).toEqual({ ok: true, message: "" });
    expect(invoke).toHaveBeenCalledWith("annuler_telechargement_maj", {});
    installerHoteFactice({ annuler_telechargement_maj: { rejet: "Aucun téléchargement de mise à jour en cours." } });
    expect(await annulerTelechargementMaj()).toEqual({ ok: false, message: "Aucun téléchargement de mise à jour en cours." });
  });

  it("have nothing to follow or cancel in a plain browser", async () => {
    expect(await etatTelechargementMaj()).toBeUndefined();
    expect(await annulerTelechargementMaj()).toEqual({ ok: false, message: "Support natif indisponible." });
  });
});
