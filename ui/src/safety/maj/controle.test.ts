import { beforeAll, describe, expect, it, vi } from "vitest";
import { magasinMemoire } from "../../workspace/shell/preferences/magasin-de-test";
import { controlerMiseAJour, MESSAGE_HORS_LIGNE, type DependancesControle } from "./controle";
import { CLE_DERNIERE_VERIFICATION } from "./preferencesMaj";
import { cleDeTest, manifesteNonSigne, type CleDeTest } from "./signatureDeTest";
import { RAISONS_REFUS } from "./verification";

const URLS = ["https://www.keldra.com/a", "https://www.keldra.com/b"];
const MAINTENANT = 1_765_000_000_000;
let cle: CleDeTest;

beforeAll(async () => {
  cle = await cleDeTest();
});

type Reponse = { status: number; body: string; error?: string; refusee?: boolean };

function dependances(parHote: Record<string, Reponse | undefined>, direct: Record<string, Reponse> = {}) {
  const preferences = magasinMemoire();
  const lireDirect = vi.fn(async (url: string) => direct[url] ?? { status: 0, body: "" });
  const d: DependancesControle = {
    urls: URLS,
    versionActuelle: "2.1.0",
    cles: [cle.publique],
    preferences,
    lireParHote: async (url) => {
      const r = parHote[url];
      return r && { error: "", ...r };
    },
    lireDirect,
    maintenant: () => MAINTENANT,
  };
  return { d, preferences, lireDirect };
}

describe("update check", () => {
  it("moves past a service answering 503 and offers the verified version of the next one", async () => {
    const corps = JSON.stringify(await cle.signer(manifesteNonSigne("2.2.0")));
    const { d, preferences, lireDirect } = dependances({ [URLS[0] as string]: { status: 503, body: "indisponible" }, [URLS[1] as string]: { status: 200, body: corps } });
    const resultat = await controlerMiseAJour(d);
    expect(resultat).toMatchObject({ ok: true, miseAJourDisponible: true, versionActuelle: "2.1.0", derniereVersion: "2.2.0" });
    expect(resultat.message).toMatch(/^Nouvelle version 2\.2\.0 disponible et vérifiée\. /);
    expect(resultat.manifeste?.sha256_binaire).toBe(manifesteNonSigne().sha256_binaire);
    expect(lireDirect).not.toHaveBeenCalled();
    expect(preferences.contenu.get(CLE_DERNIERE_VERIFICATION)).toBe(String(MAINTENANT));
  });

  it("fetches the address itself when the host gives no status", async () => {
    const corps = JSON.stringify({ ok: true, latest_version: "v2.1.0", signature_ed25519_v2: "illisible" });
    const { d, lireDirect } = dependances({ [URLS[0] as string]: { status: 0, body: "" } }, { [URLS[0] as string]: { status: 200, body: corps } });
    // Same version: up to date, the unsigned manifest is not even verified.
    expect(await controlerMiseAJour(d)).toEqual({
      ok: true,
      miseAJourDisponible: false,
      versionActuelle: "2.1.0",
      derniereVersion: "v2.1.0",
      message: "Votre application est à jour (version 2.1.0). Vos données restent 100 % hors ligne.",
    });
    expect(lireDirect).toHaveBeenCalledWith(URLS[0]);
  });

  it.each<[string, object, string]>([
    ["no update information", { ok: false }, "Vous utilisez déjà la dernière version certifiée (2.1.0)."],
    ["the service's own word", { ok: true, message: "Service en maintenance." }, "Service en maintenance."],
  ])("reports up to date on %s", async (_cas, manifeste, message) => {
    const { d } = dependances({ [URLS[0] as string]: { status: 200, body: JSON.stringify(manifeste) } });
    expect(await controlerMiseAJour(d)).toEqual({ ok: true, miseAJourDisponible: false, versionActuelle: "2.1.0", message });
  });

  it("refuses a newer version whose manifest was altered", async () => {
    const altere = { ...(await cle.signer(manifesteNonSigne("2.2.0"))), download_url: "x", sha256_binaire: "e".repeat(64) };
    const { d } = dependances({ [URLS[0] as string]: { status: 200, body: JSON.stringify(altere) } });
    expect(await controlerMiseAJour(d)).toMatchObject({ ok: false, miseAJourDisponible: false, message: RAISONS_REFUS.signatureRefusee });
  });

  it("gives the host's own reason when it set an answer aside, not the connection message", async () => {
    const tropGros = "Réponse du service de mise à jour trop volumineuse (plus de 256 Kio) : ignorée.";
    const { d, lireDirect } = dependances({
      [URLS[0] as string]: { status: 200, body: "", error: tropGros },
      [URLS[1] as string]: { status: 404, body: "<h1>Introuvable</h1>" },
    });
    expect(await controlerMiseAJour(d)).toEqual({ ok: false, miseAJourDisponible: false, versionActuelle: "2.1.0", message: tropGros });
    expect(lireDirect).not.toHaveBeenCalled();
  });

  it("ends on the host's refusal of a destination, fetching nothing itself and trying no other address", async () => {
    const refus = "Destination manifeste non autorisée (UNI-33).";
    const corps = JSON.stringify(await cle.signer(manifesteNonSigne("2.2.0")));
    const { d, lireDirect } = dependances(
      { [URLS[0] as string]: { status: 0, body: "", error: refus, refusee: true }, [URLS[1] as string]: { status: 200, body: corps } },
      { [URLS[0] as string]: { status: 200, body: corps } },
    );
    expect(await controlerMiseAJour(d)).toEqual({ ok: false, miseAJourDisponible: false, versionActuelle: "2.1.0", message: refus });
    expect(lireDirect).not.toHaveBeenCalled();
  });

  it("gives the connection message when every address fails, without noting a check", async () => {
    const { d, preferences } = dependances({ [URLS[0] as string]: { status: 200, body: "  " }, [URLS[1] as string]: { status: 200, body: "<html>" } });
    expect(await controlerMiseAJour(d)).toEqual({ ok: false, miseAJourDisponible: false, versionActuelle: "2.1.0", message: MESSAGE_HORS_LIGNE });
    expect(preferences.contenu.has(CLE_DERNIERE_VERIFICATION)).toBe(false);
  });
});
