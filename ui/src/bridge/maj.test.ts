// @vitest-environment happy-dom
import { afterEach, describe, expect, it } from "vitest";
import { installerHoteFactice, retirerHoteFactice } from "./hoteFactice";
import { lireManifesteMaj, telechargerEtLancerMaj } from "./maj";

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
