// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from "vitest";
import { PROFIL_STRUCTURE_DEFAUT } from "../../data";
import type { ContenuDocument } from "../types";
import {
  BAC_A_SABLE_CADRE,
  MESSAGE_FENETRE_IMPRESSION,
  MESSAGE_BOITE_IMPRESSION,
  imprimerDocument,
  type EnvironnementImpression,
} from "./impressionDirecte";

const contenu: ContenuDocument = {
  titre: "<b>Fiche</b>",
  dateDocument: "05/12/2026",
  structure: { ...PROFIL_STRUCTURE_DEFAUT },
  entetes: [],
  lignes: [],
  signable: true,
};

/** Timers run only when the test says so, in the order they were set. */
function environnement(document: Document = window.document) {
  const attente: { action: () => void; delaiMs: number }[] = [];
  const fenetre = { print: vi.fn() };
  const env: EnvironnementImpression = { document, fenetre, differer: (action, delaiMs) => void attente.push({ action, delaiMs }) };
  const suivant = () => {
    const tache = attente.shift();
    tache?.action();
    return tache?.delaiMs;
  };
  return { env, fenetre, attente, suivant };
}

const cadres = () => [...document.querySelectorAll("iframe")];

/** The test engine's frames have no print(): give one that the test controls. */
function remplacerImpression(cadre: HTMLIFrameElement | undefined, impression: () => void) {
  const espion = vi.fn(impression);
  Object.defineProperty(cadre?.contentWindow, "print", { value: espion, configurable: true });
  return espion;
}

afterEach(() => {
  vi.restoreAllMocks();
  for (const cadre of cadres()) cadre.remove();
});

describe("direct printing", () => {
  it("prints a sandboxed hidden frame after 180 ms and removes it 3 000 ms later", () => {
    const { env, fenetre, attente, suivant } = environnement();
    expect(imprimerDocument(contenu, env)).toEqual({ ok: true, message: MESSAGE_BOITE_IMPRESSION });

    const [cadre] = cadres();
    expect(cadres()).toHaveLength(1);
    expect(cadre?.getAttribute("sandbox")).toBe(BAC_A_SABLE_CADRE);
    expect(cadre?.getAttribute("sandbox")).not.toContain("allow-scripts");
    expect(cadre?.srcdoc).toContain("&lt;b&gt;Fiche&lt;/b&gt;");
    expect(cadre?.style.visibility).toBe("hidden");
    expect([cadre?.style.width, cadre?.style.height, cadre?.style.position]).toEqual(["0px", "0px", "fixed"]);

    const imprimerCadre = remplacerImpression(cadre, () => undefined);
    const focaliserCadre = vi.spyOn(cadre?.contentWindow as Window, "focus");
    expect(imprimerCadre).not.toHaveBeenCalled();
    expect(suivant()).toBe(180);
    expect(focaliserCadre).toHaveBeenCalled();
    expect(imprimerCadre).toHaveBeenCalledOnce();
    expect(fenetre.print).not.toHaveBeenCalled();
    expect(cadres()).toHaveLength(1);

    expect(suivant()).toBe(3000);
    expect(cadres()).toHaveLength(0);
    expect(attente).toHaveLength(0);
  });

  it("prints the main page when the frame refuses to print", () => {
    const { env, fenetre, suivant } = environnement();
    imprimerDocument(contenu, env);
    const [cadre] = cadres();
    remplacerImpression(cadre, () => {
      throw new Error("refusé");
    });
    suivant();
    expect(fenetre.print).toHaveBeenCalledOnce();
    suivant();
    expect(cadres()).toHaveLength(0);
  });

  it("prints the main page at once when the frame gets no document", () => {
    const { env, fenetre, attente } = environnement();
    const creer = document.createElement.bind(document);
    vi.spyOn(document, "createElement").mockImplementationOnce((nom: string) => {
      const cadre = creer(nom);
      Object.defineProperty(cadre, "contentDocument", { value: null });
      return cadre;
    });
    expect(imprimerDocument(contenu, env)).toEqual({ ok: true, message: MESSAGE_FENETRE_IMPRESSION });
    expect(fenetre.print).toHaveBeenCalledOnce();
    expect(cadres()).toHaveLength(0);
    expect(attente).toHaveLength(0);
  });

  it("prints the main page on any other failure", () => {
    const { env, fenetre } = environnement();
    vi.spyOn(document.body, "appendChild").mockImplementationOnce(() => {
      throw new Error("page démontée");
    });
    expect(imprimerDocument(contenu, env)).toEqual({ ok: true, message: MESSAGE_FENETRE_IMPRESSION });
    expect(fenetre.print).toHaveBeenCalledOnce();
    expect(cadres()).toHaveLength(0);
  });
});
