// @vitest-environment happy-dom
import { render } from "preact";
import { act } from "preact/test-utils";
import { afterEach, describe, expect, it, vi } from "vitest";
import { outilsListe } from "./actions";
import { Outils } from "./Outils";

const conteneur = document.createElement("div");
afterEach(() => render(null, conteneur));

function dessiner(nombreVisibles: number, ouvert = false) {
  const documentListe = vi.fn();
  const onOuvrir = vi.fn();
  const csv = { peutEcrire: true, importEnCours: false, exporter: vi.fn(), importer: vi.fn() };
  const outils = outilsListe({ nombreVisibles, csv, alignement: null, documentListe, ficheVierge: vi.fn() });
  document.body.append(conteneur);
  act(() => render(<Outils outils={outils} telephone ouvert={ouvert} onOuvrir={onOuvrir} />, conteneur));
  const bouton = (nom: string) => [...conteneur.querySelectorAll("button")].find((b) => b.textContent === nom);
  return { documentListe, onOuvrir, bouton };
}

describe("outils sur téléphone", () => {
  it("ouvrent le document de la liste par un bouton « PDF » à part, qui ferme le menu", () => {
    const { documentListe, onOuvrir, bouton } = dessiner(3, true);
    act(() => bouton("PDF")!.click());
    expect(documentListe).toHaveBeenCalledTimes(1);
    expect(onOuvrir).toHaveBeenCalledWith(false);
    expect(bouton("PDF / Imprimer la liste")).toBeDefined();
  });

  it("grisent « PDF » quand la liste visible est vide", () => {
    const { bouton } = dessiner(0);
    expect(bouton("PDF")!.disabled).toBe(true);
    expect(bouton("Outils ▾")).toBeDefined();
  });

  it.each([
    ["Échap", () => void document.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true }))],
    ["un tap ailleurs", () => void document.body.dispatchEvent(new Event("pointerdown", { bubbles: true }))],
  ])("se referment sur %s, mais pas sur un tap dans le menu", (_cas, geste) => {
    const { onOuvrir, bouton } = dessiner(3, true);
    bouton("Fiche vierge papier")!.dispatchEvent(new Event("pointerdown", { bubbles: true }));
    expect(onOuvrir).not.toHaveBeenCalled();
    act(geste);
    expect(onOuvrir).toHaveBeenCalledWith(false);
  });
});
