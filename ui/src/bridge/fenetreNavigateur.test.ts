// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from "vitest";
import { CHEMIN_PONT, CHEMIN_VIE, installerPontFenetre, systemeMarque, type PageFenetre } from "./fenetreNavigateur";
import { hotePresent, invoquer, plateforme } from "./hote";
import { retirerHoteFactice } from "./hoteFactice";

afterEach(() => {
  retirerHoteFactice();
  vi.unstubAllGlobals();
});

/** A page of the browser window whose host answers every call with `reponse`. */
function pageFenetre(cookies: string, reponse: () => Promise<Response>) {
  const page = {
    cookies: () => cookies,
    envoyer: vi.fn((_chemin: string, _options: RequestInit) => reponse()),
    garderVie: vi.fn((_chemin: string) => {}),
  } satisfies PageFenetre;
  return page;
}

const json = (corps: unknown, statut = 200) => async () => new Response(JSON.stringify(corps), { status: statut });

describe("the browser window's mark", () => {
  it.each([
    ["keldra-fenetre=windows", "windows"],
    ["a=1; keldra-fenetre=linux; b=2", "linux"],
    ["", undefined],
    ["xkeldra-fenetre=linux", undefined],
    ["keldra-fenetrex=linux", undefined],
    ["keldra-session=abc", undefined],
  ])("reads %j as %s", (cookies, systeme) => {
    expect(systemeMarque(cookies)).toBe(systeme);
  });

  it("leaves a page without the mark without a host, calling nothing", () => {
    const page = pageFenetre("autre=1", json({ ok: "x" }));
    expect(installerPontFenetre(page)).toBe(false);
    expect(hotePresent()).toBe(false);
    expect(page.envoyer).not.toHaveBeenCalled();
    expect(page.garderVie).not.toHaveBeenCalled();
  });
});

describe("calls through the browser window's bridge", () => {
  it("posts the command and its arguments to the host and opens the keep-alive once", async () => {
    const page = pageFenetre("keldra-fenetre=windows", json({ ok: "C:\\x.pdf" }));
    expect(installerPontFenetre(page)).toBe(true);
    expect(plateforme()).toBe("windows");
    expect(await invoquer("enregistrer_fichier_local", { nom: "a.pdf" })).toEqual({ ok: true, valeur: "C:\\x.pdf" });
    expect(await invoquer("etat_serveur_wifi")).toEqual({ ok: true, valeur: "C:\\x.pdf" });
    expect(page.garderVie).toHaveBeenCalledExactlyOnceWith(CHEMIN_VIE);
    const [chemin, options] = page.envoyer.mock.calls[0];
    expect(chemin).toBe(CHEMIN_PONT);
    expect(options).toMatchObject({ method: "POST", credentials: "same-origin" });
    expect(JSON.parse(String(options.body))).toEqual({ cmd: "enregistrer_fichier_local", args: { nom: "a.pdf" } });
  });

  it.each([
    ["no result", json({ ok: null }), { ok: true, valeur: null }],
    ["a French error", json({ erreur: "Nom de fichier vide" }), { ok: false, erreur: "Nom de fichier vide" }],
    [
      "a refusal",
      json("Accès refusé.", 403),
      { ok: false, erreur: "Appel refusé par l'hôte de bureau (HTTP 403) : relancez KELDRA Gymora." },
    ],
    [
      "a host that is gone",
      () => Promise.reject(new TypeError("Failed to fetch")),
      { ok: false, erreur: "Hôte de bureau injoignable : relancez KELDRA Gymora." },
    ],
  ] as const)("turns %s into a value", async (_cas, reponse, attendu) => {
    installerPontFenetre(pageFenetre("keldra-fenetre=linux", reponse));
    expect(await invoquer("ouvrir_url_externe", { url: "https://wa.me/1" })).toEqual(attendu);
  });

  it("is found by the host detection itself, from the page's own cookies", async () => {
    document.cookie = "keldra-fenetre=linux";
    const envoyer = vi.fn(json({ ok: "actif" }));
    const vie = vi.fn();
    vi.stubGlobal("fetch", envoyer);
    vi.stubGlobal("EventSource", vie);
    try {
      expect(hotePresent()).toBe(true);
      expect(plateforme()).toBe("linux");
      expect(await invoquer("etat_serveur_wifi")).toEqual({ ok: true, valeur: "actif" });
      expect(vie).toHaveBeenCalledExactlyOnceWith(CHEMIN_VIE);
    } finally {
      document.cookie = "keldra-fenetre=; expires=Thu, 01 Jan 1970 00:00:00 GMT";
    }
  });
});
