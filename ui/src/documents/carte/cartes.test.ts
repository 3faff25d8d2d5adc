import { describe, expect, it } from "vitest";
import { matriceQr } from "../../access/qr/matrice";
import { PROFIL_STRUCTURE_DEFAUT } from "../../data";
import { A4_MM, CARTE_MM, disposerCartes } from "./geometrie";
import { composerCartes, nomFichierCartes } from "./modele";
import { pageCartes } from "./pageCartes";
import { definitionCartes, rectanglesQr } from "./pdf";

const abonnement = (code: string, valeurs: Record<string, unknown> = {}) => ({ code_abonne: code, nom_client: "Awa Okemba", date_echeance: "31/12/2026", ...valeurs });

describe("cards on paper", () => {
  it.each([
    [1, false, 1, CARTE_MM],
    [1, true, 1, A4_MM],
    [8, true, 1, A4_MM],
    [9, true, 2, A4_MM],
  ])("%i card(s), sheet %s: %i page(s) of the right size, every card inside its page and apart from the others", (n, planche, pages, taille) => {
    const d = disposerCartes(n, planche);
    expect([d.pages, d.largeurPage, d.hauteurPage]).toEqual([pages, taille.largeur, taille.hauteur]);
    for (const p of d.positions) {
      expect(p.x).toBeGreaterThanOrEqual(0);
      expect(p.y).toBeGreaterThanOrEqual(0);
      expect(p.x + CARTE_MM.largeur).toBeLessThanOrEqual(d.largeurPage + 1e-9);
      expect(p.y + CARTE_MM.hauteur).toBeLessThanOrEqual(d.hauteurPage + 1e-9);
    }
    const cles = d.positions.map((p) => `${p.page}:${p.x.toFixed(2)}:${p.y.toFixed(2)}`);
    expect(new Set(cles).size).toBe(n);
  });

  it("puts cutting marks on sheets only, each outside every card", () => {
    expect(disposerCartes(1, false).traits).toEqual([]);
    const d = disposerCartes(8, true);
    expect(d.traits.length).toBeGreaterThan(0);
    const dedans = (x: number, y: number) => d.positions.some((p) => x > p.x && x < p.x + CARTE_MM.largeur && y > p.y && y < p.y + CARTE_MM.hauteur);
    for (const t of d.traits) {
      expect(dedans(t.x1, t.y1) || dedans(t.x2, t.y2) || dedans((t.x1 + t.x2) / 2, (t.y1 + t.y2) / 2)).toBe(false);
    }
  });
});

describe("the cards of some subscriptions", () => {
  it("leaves out subscriptions without a card number and says when none is left", () => {
    const cartes = composerCartes([abonnement(" ABO-1 "), abonnement("")], PROFIL_STRUCTURE_DEFAUT, true);
    expect(cartes?.cartes).toEqual([{ nom: "Awa Okemba", code: "ABO-1", validite: "Valable jusqu'au 31/12/2026" }]);
    expect(cartes && [cartes.document.titre, nomFichierCartes(cartes)]).toEqual(["Carte membre", "Carte-membre-ABO-1.pdf"]);
    expect(composerCartes([abonnement("")], PROFIL_STRUCTURE_DEFAUT, false)).toBeNull();
  });

  it("marks practice cards as worthless", () => {
    const cartes = composerCartes([abonnement("ABO-1", { est_formation: true }), abonnement("ABO-2")], PROFIL_STRUCTURE_DEFAUT, true);
    expect(cartes && [cartes.mention, cartes.document.titre, nomFichierCartes(cartes)]).toEqual(["DOCUMENT D'ENTRAÎNEMENT — SANS VALEUR", "Cartes membres (2)", "Cartes-membres-2.pdf"]);
  });

  it("writes names as text on the print page, at the paper's size", () => {
    const cartes = composerCartes([abonnement("ABO-1", { nom_client: '<img src=x onerror="alert(1)">' })], PROFIL_STRUCTURE_DEFAUT, false);
    if (!cartes) throw new Error("cartes attendues");
    const page = pageCartes(cartes);
    expect(page).toContain("@page { size: 85.6mm 54mm; margin: 0; }");
    expect(page).toContain("&lt;img src=x onerror=&quot;alert(1)&quot;&gt;");
    expect(page).not.toContain("<img src=x");
  });

  it("gives a lone card a page as wide as the card, and never turns it", () => {
    const cartes = composerCartes([abonnement("ABO-1")], PROFIL_STRUCTURE_DEFAUT, false);
    if (!cartes) throw new Error("cartes attendues");
    const definition = definitionCartes(cartes);
    expect([definition.pageSize, definition.pageOrientation]).toEqual([{ width: 242.65, height: 153.07 }, "landscape"]);
  });

  it("gives the PDF one page per sheet", () => {
    const cartes = composerCartes(Array.from({ length: 9 }, (_, i) => abonnement(`ABO-${i}`)), PROFIL_STRUCTURE_DEFAUT, true);
    if (!cartes) throw new Error("cartes attendues");
    const definition = definitionCartes(cartes);
    expect(definition.pageSize).toEqual({ width: 595.28, height: 841.89 });
    expect((definition.content as unknown[]).length).toBe(2);
  });
});

describe("the QR code drawn in the PDF", () => {
  it.each(["ABO-2026-0001", "FIT-ABO-001", "Carte N° 7 — Grâce"])("covers exactly the dark modules of %j", (texte) => {
    const { modules } = matriceQr(texte);
    const cote = modules.length + 8;
    const couverts = new Set<string>();
    for (const r of rectanglesQr(texte, cote)) {
      const { x, y, w, h } = r as { x: number; y: number; w: number; h: number };
      expect(h).toBe(1);
      for (let i = 0; i < w; i++) couverts.add(`${x + i - 4},${y - 4}`);
    }
    const sombres = modules.flatMap((ligne, y) => ligne.flatMap((fonce, x) => (fonce ? [`${x},${y}`] : [])));
    expect([...couverts].sort()).toEqual(sombres.sort());
  });
});
