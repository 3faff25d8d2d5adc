// @vitest-environment happy-dom
import { render } from "preact";
import { act } from "preact/test-utils";
import { describe, expect, it, vi } from "vitest";
import { PROFIL_STRUCTURE_DEFAUT } from "../../data";
import type { ContenuDocument } from "../types";
import { Visualiseur, type ProprietesVisualiseur } from "./Visualiseur";
import { racineDeTest } from "../../composants/racine-de-test";

const PNG = "data:image/png;base64,iVBORw0KGgo=";

function liste(n: number, extra: Partial<ContenuDocument> = {}): ContenuDocument {
  return {
    titre: "État — Caisse",
    dateDocument: "01/02/2025",
    structure: PROFIL_STRUCTURE_DEFAUT,
    entetes: ["Code", "Montant"],
    lignes: Array.from({ length: n }, (_, i) => [`R${i + 1}`, String(i)]),
    lignesTotaux: [["TOTAL (n)", "999"]],
    signable: true,
    orientation: "portrait",
    ...extra,
  };
}

const racine = racineDeTest();

async function ouvrir(proprietes: Partial<ProprietesVisualiseur> & { contenu: ContenuDocument }) {
  const actions = {
    onFermer: vi.fn(),
    onChangerOrientation: vi.fn(),
    onImprimer: vi.fn(),
    onEnregistrerPdf: vi.fn(),
  };
  await act(async () => render(<Visualiseur {...actions} {...proprietes} />, racine));
  return actions;
}

const bouton = (nom: string) =>
  Array.from(racine.querySelectorAll("button")).find((b) => (b.getAttribute("aria-label") ?? b.textContent?.trim()) === nom) as HTMLButtonElement;
const cliquer = (nom: string) => act(async () => bouton(nom).click());
const lignesCorps = () => Array.from(racine.querySelectorAll(".kf-tableau tbody tr:not(.kf-totaux)")).map((tr) => tr.querySelector("td")?.textContent);
const texte = () => racine.textContent ?? "";
const echap = () => act(async () => void window.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape" })));

describe("document viewer", () => {
  it("is a dialog named after the document", async () => {
    await ouvrir({ contenu: liste(3) });
    expect(racine.querySelector('[role="dialog"]')?.getAttribute("aria-label")).toBe("Visualiseur PDF A4 : État — Caisse");
  });

  it("pages 40 records by 18 with the totals on the last page only", async () => {
    await ouvrir({ contenu: liste(40) });
    expect(texte()).toContain("Page 1 sur 3");
    expect(lignesCorps()).toHaveLength(18);
    expect(racine.querySelector(".kf-totaux")).toBeNull();
    expect(racine.querySelector(".kf-signature")).toBeNull();
    expect(bouton("Préc.").disabled).toBe(true);
    await cliquer("Suiv.");
    expect(lignesCorps()[0]).toBe("R19");
    await cliquer("Suiv.");
    expect(lignesCorps()).toEqual(["R37", "R38", "R39", "R40"]);
    expect(racine.querySelector(".kf-totaux")?.textContent).toContain("TOTAL (n)");
    expect(racine.querySelector(".kf-signature")).not.toBeNull();
    expect(bouton("Suiv.").disabled).toBe(true);
    expect(racine.querySelector(".kf-pied span:last-child")?.textContent).toBe("Page 3 sur 3");
  });

  it("draws only the current page of a 1 000-row document", async () => {
    await ouvrir({ contenu: liste(1000, { orientation: "landscape" }) });
    expect(lignesCorps()).toHaveLength(12);
    expect(texte()).toContain("Page 1 sur 84");
  });

  it("finds a row's own cell layout by its place in the whole body", async () => {
    const cellules = Array.from({ length: 20 }, () => [{}, {}]);
    cellules[18] = [{ h: "right" as const, pad: "confort" as const }, {}];
    await ouvrir({ contenu: liste(20, { alignementsCellules: cellules }) });
    await cliquer("Suiv.");
    expect(racine.querySelector(".kf-tableau tbody td")?.className).toBe("kf-h-right kf-v-middle kf-pad-confort");
  });

  it("places every value as text and only inline raster images", async () => {
    const piege = '<img src=x onerror="alert(1)">';
    await ouvrir({
      contenu: liste(1, {
        titre: piege,
        lignes: [[piege, "1"]],
        structure: { ...PROFIL_STRUCTURE_DEFAUT, nomOrganisme: piege, afficherLogo: true, logoDataUrl: "data:image/svg+xml;base64,PHN2Zz4=" },
      }),
    });
    expect(racine.querySelectorAll(".keldra-feuille img")).toHaveLength(0);
    expect(racine.querySelector(".kf-tableau tbody td")?.textContent).toBe(piege);

    render(null, racine);
    await ouvrir({ contenu: liste(1, { structure: { ...PROFIL_STRUCTURE_DEFAUT, afficherLogo: true, logoDataUrl: PNG } }) });
    expect(racine.querySelector(".keldra-feuille img")?.getAttribute("alt")).toBe("Logo entreprise");
  });

  it("shows today when the document has no date", async () => {
    await ouvrir({ contenu: liste(1, { dateDocument: "" }) });
    const aujourdhui = new Date().toLocaleDateString("fr-FR", { day: "2-digit", month: "2-digit", year: "numeric" });
    expect(racine.querySelector(".kf-mentions")?.textContent).toContain(`Date : ${aujourdhui}`);
  });

  it("keeps the zoom between 20 % and 200 %", async () => {
    await ouvrir({ contenu: liste(1) });
    await cliquer("Zoom arrière");
    await cliquer("Zoom arrière");
    expect(racine.querySelector(".keldra-visualiseur__zoom")?.textContent).toBe("20 %");
    for (let i = 0; i < 20; i++) await cliquer("Zoom avant");
    expect(racine.querySelector(".keldra-visualiseur__zoom")?.textContent).toBe("200 %");
  });

  it("Escape closes the open menu first, then the viewer; the shell's back request likewise", async () => {
    const { onFermer } = await ouvrir({ contenu: liste(1), onOuvrirExterne: vi.fn() });
    await cliquer("Autres options PDF");
    expect(racine.querySelector('[role="menuitem"]')?.textContent).toBe("Ouvrir dans lecteur externe");
    await echap();
    expect(racine.querySelector('[role="menu"]')).toBeNull();
    expect(onFermer).not.toHaveBeenCalled();
    await echap();
    expect(onFermer).toHaveBeenCalledOnce();

    const retour = new Event("keldra-back-viewer", { cancelable: true });
    await act(async () => void window.dispatchEvent(retour));
    expect(retour.defaultPrevented).toBe(true);
    expect(onFermer).toHaveBeenCalledTimes(2);
  });

  it("reports its own work while the caller's print runs, then the caller's status", async () => {
    let finir: () => void = () => undefined;
    const onImprimer = vi.fn(() => new Promise<void>((r) => (finir = r)));
    await ouvrir({ contenu: liste(1, { orientation: "landscape" }), onImprimer, statut: "Impression prête." });
    await cliquer("Imprimer");
    expect(racine.querySelector(".keldra-statut")?.textContent).toBe("Préparation de l'impression A4 Paysage…");
    await act(async () => finir());
    expect(racine.querySelector(".keldra-statut")?.textContent).toBe("Impression prête.");
  });

  it("runs one action at a time: a second press while the save runs starts nothing, and the actions come back after", async () => {
    let finir: () => void = () => undefined;
    const onEnregistrerPdf = vi.fn(() => new Promise<void>((r) => (finir = r)));
    const onImprimer = vi.fn();
    const onOuvrirExterne = vi.fn();
    await ouvrir({ contenu: liste(1), onEnregistrerPdf, onImprimer, onOuvrirExterne, produirePdf: vi.fn(async () => null) });
    await act(async () => {
      bouton("Enregistrer PDF").click();
      bouton("Enregistrer PDF").click();
    });
    expect(onEnregistrerPdf).toHaveBeenCalledOnce();
    const actions = ["Imprimer", "Enregistrer PDF", "Partager", "Autres options PDF"];
    expect(actions.map((nom) => bouton(nom).disabled)).toEqual([true, true, true, true]);
    await cliquer("Imprimer");
    expect(onImprimer).not.toHaveBeenCalled();
    finir();
    await act(() => new Promise((fini) => setTimeout(fini, 0)));
    expect(actions.map((nom) => bouton(nom).disabled)).toEqual([false, false, false, false]);
    await cliquer("Autres options PDF");
    await act(async () => (racine.querySelector('[role="menuitem"]') as HTMLButtonElement).click());
    expect(onOuvrirExterne).toHaveBeenCalledOnce();
  });

  it("offers Partager and the ⋯ menu only when the caller gives them", async () => {
    await ouvrir({ contenu: liste(1) });
    expect(bouton("Partager")).toBeUndefined();
    expect(bouton("Autres options PDF")).toBeUndefined();
  });

  it.each([
    ["a producer with nothing to give falls back to the save action", async () => null, "", true],
    ["a producer that fails", async () => Promise.reject(new Error("x")), "Partage PDF impossible.", false],
  ])("share: %s", async (_, produirePdf, message, sauvegarde) => {
    const { onEnregistrerPdf } = await ouvrir({ contenu: liste(1), produirePdf });
    await cliquer("Partager");
    await act(() => new Promise((fini) => setTimeout(fini, 0)));
    expect(racine.querySelector(".keldra-statut")?.textContent ?? "").toBe(message);
    expect(onEnregistrerPdf).toHaveBeenCalledTimes(sauvegarde ? 1 : 0);
  });

  it("keeps Tab inside the viewer", async () => {
    await ouvrir({ contenu: liste(1), onOuvrirExterne: vi.fn() });
    const dernier = bouton("Autres options PDF");
    dernier.focus();
    await act(async () => void dernier.dispatchEvent(new KeyboardEvent("keydown", { key: "Tab", bubbles: true, cancelable: true })));
    expect(document.activeElement).toBe(bouton("Retour à l'écran précédent"));
  });

  it("asks the caller for the other orientation", async () => {
    const { onChangerOrientation } = await ouvrir({ contenu: liste(1) });
    await cliquer("Paysage");
    expect(onChangerOrientation).toHaveBeenCalledWith("landscape");
  });
});
