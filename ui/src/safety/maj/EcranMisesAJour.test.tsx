// @vitest-environment happy-dom
import { render } from "preact";
import { act } from "preact/test-utils";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { racineDeTest } from "../../composants/racine-de-test";
import { magasinMemoire } from "../../workspace/shell/preferences/magasin-de-test";
import { ETAPE_SAUVEGARDE, ETAPE_TELECHARGEMENT, type Progression, type ResultatInstallation } from "./installation";

// The host and the store stand behind these two: each call of `installer` is one backup and one
// installer start.
vi.mock("./operations", () => ({ verifierMisesAJour: vi.fn(), installer: vi.fn(), annulerInstallation: vi.fn() }));

const MANIFESTE = { ok: true, latest_version: "2.2.0", sha256_binaire: "ab".repeat(32), size_bytes: 52_428_800 };
const LANCE = "Installeur lancé — l'application va se fermer";
const MESSAGE_ANNULATION =
  "Téléchargement annulé : le fichier partiel a été supprimé. Vous pouvez relancer l'installation quand vous le souhaitez.";

const racine = racineDeTest();
const bouton = (debut: string) => [...racine.querySelectorAll("button")].find((b) => b.textContent?.trim().startsWith(debut));

// A fresh window each time: the one-operation rule lives as long as the page.
async function ouvrirEcran() {
  const operations = await import("./operations");
  const { EcranMisesAJour } = await import("./EcranMisesAJour");
  vi.mocked(operations.verifierMisesAJour).mockResolvedValue({
    ok: true,
    miseAJourDisponible: true,
    versionActuelle: "2.1.0",
    manifeste: MANIFESTE,
    message: "Nouvelle version 2.2.0 disponible et vérifiée.",
  });
  let terminer: (r: ResultatInstallation) => void = () => undefined;
  let progresser: (p: Progression) => void = () => undefined;
  vi.mocked(operations.installer).mockImplementation((_m, _s, _u, progression) => {
    progresser = progression;
    return new Promise((fin) => (terminer = fin));
  });
  vi.mocked(operations.annulerInstallation).mockResolvedValue({ ok: true, message: "" });
  const dessiner = () =>
    act(() =>
      render(
        <EcranMisesAJour preferences={magasinMemoire()} store={() => ({ ok: false, message: "" })} utilisateur="proprietaire" surVerification={() => undefined} />,
        racine,
      ),
    );
  dessiner();
  await act(async () => bouton("Vérifier les mises à jour")?.click());
  await vi.waitFor(() => expect(bouton("Télécharger et installer v2.2.0")).toBeDefined());
  return {
    installer: vi.mocked(operations.installer),
    annuler: vi.mocked(operations.annulerInstallation),
    terminer: (r: ResultatInstallation) => terminer(r),
    progresser: (p: Progression) => act(() => progresser(p)),
    dessiner,
  };
}

beforeEach(() => {
  vi.resetModules();
  vi.clearAllMocks();
});

describe("update screen install", () => {
  it("starts one install for two quick presses, then says the installer runs and offers nothing to press", async () => {
    const ecran = await ouvrirEcran();
    const installerBouton = bouton("Télécharger et installer v2.2.0");
    await act(async () => {
      installerBouton?.click();
      installerBouton?.click();
    });
    expect(ecran.installer).toHaveBeenCalledTimes(1);

    await act(async () => ecran.terminer({ ok: true, message: "Installeur Windows vérifié (SHA-256 conforme) et lancé." }));
    expect(racine.textContent).toContain(LANCE);
    expect(racine.querySelector(".keldra-maj__nouvelle button")).toBeNull();
    expect(bouton("Télécharger et installer")).toBeUndefined();
    expect(bouton("Réessayer")).toBeUndefined();
    expect(bouton("Vérifier les mises à jour")?.disabled).toBe(true);
    expect(ecran.installer).toHaveBeenCalledTimes(1);
  });

  it("keeps the one install for the whole window when the screen is left and opened again", async () => {
    const ecran = await ouvrirEcran();
    await act(async () => bouton("Télécharger et installer v2.2.0")?.click());
    act(() => render(null, racine));
    ecran.dessiner();
    expect(bouton("Vérifier les mises à jour")?.disabled).toBe(true);

    await act(async () => ecran.terminer({ ok: true, message: "lancé" }));
    expect(racine.textContent).toContain(LANCE);
    expect(bouton("Vérifier les mises à jour")?.disabled).toBe(true);
    expect(ecran.installer).toHaveBeenCalledTimes(1);
  });

  it("frees the install again after a failure, so Réessayer can repeat it", async () => {
    const ecran = await ouvrirEcran();
    await act(async () => bouton("Télécharger et installer v2.2.0")?.click());
    await act(async () => ecran.terminer({ ok: false, message: "Échec de la mise à jour Windows : Téléchargement interrompu." }));
    expect(racine.textContent).not.toContain(LANCE);
    await act(async () => bouton("Réessayer")?.click());
    expect(ecran.installer).toHaveBeenCalledTimes(2);
  });

  it("shows the download as the host measures it, and Annuler brings the card back ready to install", async () => {
    const ecran = await ouvrirEcran();
    await act(async () => bouton("Télécharger et installer v2.2.0")?.click());
    ecran.progresser({ etape: ETAPE_SAUVEGARDE, telechargement: false });
    expect(racine.querySelector("[role=progressbar]")?.hasAttribute("aria-valuenow")).toBe(false);
    expect(racine.querySelector(".keldra-maj__progression")?.textContent).toBe(ETAPE_SAUVEGARDE);
    expect(bouton("Annuler")).toBeUndefined();

    ecran.progresser({ etape: ETAPE_TELECHARGEMENT, telechargement: true, pourcent: 25, recuMo: 12.5, totalMo: 50 });
    expect(racine.textContent).toContain("25 % (12,5 Mo / 50,0 Mo)");
    expect(racine.querySelector("[role=progressbar]")?.getAttribute("aria-valuenow")).toBe("25");
    ecran.progresser({ etape: ETAPE_TELECHARGEMENT, telechargement: true, recuMo: 3.5, ecouleS: 12 });
    expect(racine.textContent).toContain("3,5 Mo reçus · 12 s écoulées");
    expect(racine.querySelector("[role=progressbar]")?.hasAttribute("aria-valuenow")).toBe(false);

    await act(async () => bouton("Annuler")?.click());
    expect(ecran.annuler).toHaveBeenCalledTimes(1);
    expect(bouton("Annulation…")?.disabled).toBe(true);
    await act(async () =>
      ecran.terminer({ ok: false, message: "Échec de la mise à jour : Téléchargement annulé : fichier partiel supprimé. Vos données sont intactes." }),
    );
    expect(racine.textContent).toContain(MESSAGE_ANNULATION);
    expect(racine.querySelector(".keldra-maj__erreur")).toBeNull();
    expect(racine.querySelector("[role=progressbar]")).toBeNull();
    expect(bouton("Télécharger et installer v2.2.0")?.disabled).toBe(false);
    expect(bouton("Vérifier les mises à jour")?.disabled).toBe(false);
  });
});
