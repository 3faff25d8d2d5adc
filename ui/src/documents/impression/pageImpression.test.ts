// @vitest-environment happy-dom
import { describe, expect, it } from "vitest";
import { PROFIL_STRUCTURE_DEFAUT, moduleParId, type DefinitionModule } from "../../data";
import { composerDocument } from "../modele/composition";
import type { ContenuDocument } from "../types";
import { echapperHtml } from "./echappement";
import { pageImpression } from "./pageImpression";

const PNG = "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAE=";
const HOSTILE = "<img src=x onerror=alert(1)>";

function contenu(partiel: Partial<ContenuDocument> = {}): ContenuDocument {
  return {
    titre: "Abonnement client",
    dateDocument: "05/12/2026",
    structure: { ...PROFIL_STRUCTURE_DEFAUT },
    entetes: [],
    lignes: [],
    signable: true,
    ...partiel,
  };
}

function lire(html: string): Document {
  return new DOMParser().parseFromString(html, "text/html");
}

describe("escaping", () => {
  it.each([
    ['a & b < c > d "e"', "a &amp; b &lt; c &gt; d &quot;e&quot;"],
    [undefined, ""],
    [42, "42"],
  ])("%s", (texte, attendu) => {
    expect(echapperHtml(texte)).toBe(attendu);
  });
});

describe("print page", () => {
  const structureHostile = {
    ...PROFIL_STRUCTURE_DEFAUT,
    nomOrganisme: 'Salle "Atlas" & Fils',
    mentionsDroite: "République du Congo\nDevise : FCFA (XAF)",
    villeSignature: HOSTILE,
    signataireNom: "</div><script>alert(2)</script>",
    afficherLogo: true,
    logoDataUrl: `${PNG}" onload="alert(3)`,
    apposerSignature: true,
    signatureDataUrl: PNG,
  };
  const hostile = contenu({
    titre: HOSTILE,
    reference: "R&D",
    structure: structureHostile,
    pairesFiche: [{ libelle: "Nom", valeur: HOSTILE, estMontant: false, pleineLargeur: true }],
    entetes: ["Nom", "Montant"],
    lignes: [[HOSTILE, "15 000 FCFA"]],
    lignesTotaux: [["TOTAL (1)", "15 000 FCFA"]],
    sections: [{ titre: HOSTILE, paragraphes: [HOSTILE], points: [HOSTILE], tableau: { entetes: [HOSTILE], lignes: [[HOSTILE]] } }],
    mentionSommeEnLettres: HOSTILE,
  });

  it("shows every text literally and keeps only safe images", () => {
    const html = pageImpression(hostile);
    expect(html).not.toContain("<img src=x");
    expect(html).not.toContain("<script>");
    const page = lire(html);
    expect(page.querySelectorAll("script")).toHaveLength(0);
    expect([...page.querySelectorAll("img")].map((img) => [img.getAttribute("src"), img.getAttributeNames().sort()])).toEqual([
      [PNG, ["alt", "class", "src"]],
    ]);
    expect(page.title).toBe(HOSTILE);
    expect(page.querySelector(".organisme")?.textContent).toBe('Salle "Atlas" & Fils');
    expect(page.querySelector("h1")?.textContent).toBe(HOSTILE);
    expect(page.querySelector(".paire .valeur")?.textContent).toBe(HOSTILE);
    expect(page.querySelector("tbody td")?.textContent).toBe(HOSTILE);
    expect(page.querySelector(".section li")?.textContent).toBe(HOSTILE);
    expect(page.querySelector(".lettres")?.textContent).toBe(`Arrêté le présent document à la somme de : ${HOSTILE}.`);
    expect(page.querySelector(".signature")?.textContent).toContain(`Fait à ${HOSTILE}, le 05/12/2026`);
    expect(page.querySelector(".signataire")?.textContent).toBe("</div><script>alert(2)</script>");
    expect([...page.querySelectorAll(".mentions div")].map((d) => d.textContent)).toEqual([
      "République du Congo\nDevise : FCFA (XAF)",
      "Réf. : R&D",
      "Date : 05/12/2026",
    ]);
  });

  it("prints a cash list with its samples marked, every totals row and no layout details", () => {
    const caisse = moduleParId("module5") as DefinitionModule;
    const liste = composerDocument({
      module: caisse,
      structure: { ...PROFIL_STRUCTURE_DEFAUT },
      devise: "FCFA",
      cibles: caisse.exemples.map((e, i) => ({ ...e, id: `ex-module5-${i + 1}`, est_exemple: true })),
      titre: "État — Caisse",
      orientation: "landscape",
      type: "liste",
      date: "05/12/2026",
    });
    const page = lire(pageImpression(liste));
    expect([...page.querySelectorAll("tbody tr:not(.totaux) td:first-child")].map((td) => td.textContent)).toEqual([
      "EXEMPLE · TIC-FIT-01",
      "EXEMPLE · TIC-FIT-02",
      "EXEMPLE · TIC-FIT-03",
    ]);
    const montant = caisse.colonnes.indexOf("montant_mvt");
    const totaux = [...page.querySelectorAll("tr.totaux")].map((tr) => {
      const cellules = [...tr.querySelectorAll("td")].map((td) => td.textContent?.replace(/\u00a0/g, " "));
      return [cellules[0], cellules[montant]];
    });
    expect(totaux).toEqual([
      ["ENTRÉES (2)", "24 500 FCFA"],
      ["SORTIES (1)", "-25 000 FCFA"],
      ["TOTAL (3)", "-500 FCFA"],
      ["dont 3 exemples", "-500 FCFA"],
    ]);
    expect(page.body.textContent).not.toMatch(/colonnes|A4 horizontal|297 × 210/);
  });

  it("lays cells out with their own layout, else the column's and the table's density", () => {
    const page = lire(
      pageImpression(
        contenu({
          orientation: "landscape",
          entetes: ["Code", "Montant"],
          lignes: [["A", "1"], ["B", "2"]],
          lignesTotaux: [["TOTAL (2)", "3"]],
          alignements: ["center", "right"],
          alignementsEntetes: [{ h: "center", v: "middle", pad: "normal" }, { h: "left", v: "bottom", pad: "compact" }],
          alignementsCellules: [[{ h: "center", v: "middle", pad: "normal" }, { h: "right", v: "top", pad: "confort" }], []],
          densiteTableau: "compact",
        }),
      ),
    );
    const styles = (selecteur: string) => [...page.querySelectorAll(selecteur)].map((cellule) => cellule.getAttribute("style"));
    expect(styles("th")).toEqual([
      "text-align:center;vertical-align:middle;padding:10px 12px",
      "text-align:left;vertical-align:bottom;padding:6px 9px",
    ]);
    expect(styles("tbody tr:not(.totaux) td")).toEqual([
      "text-align:center;vertical-align:middle;padding:10px 12px",
      "text-align:right;vertical-align:top;padding:14px 16px",
      "text-align:center;vertical-align:middle;padding:6px 9px",
      "text-align:right;vertical-align:middle;padding:6px 9px",
    ]);
    expect(styles("tr.totaux td")).toEqual([
      "text-align:center;vertical-align:middle;padding:6px 9px",
      "text-align:right;vertical-align:middle;padding:6px 9px",
    ]);
    expect(page.querySelector("style")?.textContent).toMatch(/@page \{ size: A4 landscape; margin: 10mm; \}/);
    // The printer spreads a long table over several sheets: a single "Page 1 sur 1" would be wrong on all of them.
    expect(page.querySelector(".pied")).toBeNull();
    expect(page.body.textContent).not.toMatch(/Page \d+ sur/);
  });

  it.each([
    ["no images: room for a handwritten signature", {}, [], "Signature et cachet"],
    ["signature and stamp imported", { apposerSignature: true, signatureDataUrl: PNG, apposerCachet: true, cachetDataUrl: PNG }, ["image-signature", "image-cachet"], "Signature importée"],
    ["a stored image whose flag is off", { apposerCachet: false, cachetDataUrl: PNG }, [], "Signature et cachet"],
    ["a flag on over an unsafe image", { apposerSignature: true, signatureDataUrl: "data:text/html,<b>" }, [], "Signature et cachet"],
  ])("signature block: %s", (_cas, profil, images, mention) => {
    const page = lire(pageImpression(contenu({ structure: { ...PROFIL_STRUCTURE_DEFAUT, villeSignature: "", ...profil } })));
    const bloc = page.querySelector(".signature");
    expect([...(bloc?.querySelectorAll("img") ?? [])].map((img) => img.className)).toEqual(images);
    expect(bloc?.textContent).toContain(mention);
    expect(bloc?.textContent).toContain("Fait à ________, le 05/12/2026");
    expect(bloc?.querySelector("strong")?.textContent).toBe("Le Responsable");
    expect(bloc?.querySelector(".signataire")).toBeNull();
  });

  it.each([
    [true, ["DOCUMENT D'ENTRAÎNEMENT — SANS VALEUR"]],
    [false, []],
  ])("practice %s: the mark across every printed sheet", (entrainement, marques) => {
    const page = lire(pageImpression(contenu(entrainement ? { entrainement } : {})));
    expect([...page.querySelectorAll(".filigrane")].map((marque) => marque.textContent)).toEqual(marques);
    expect(page.querySelector("style")?.textContent).toMatch(/\.filigrane \{ position: fixed;/);
  });

  it("leaves out what the content does not have", () => {
    const page = lire(pageImpression(contenu({ signable: false })));
    for (const selecteur of [".signature", "table", ".paires", ".lettres", ".section", ".logo"]) {
      expect(page.querySelector(selecteur), selecteur).toBeNull();
    }
    expect([...page.querySelectorAll(".mentions div")].map((d) => d.textContent)).not.toContain("Réf. : ");
    expect(page.querySelector("style")?.textContent).toMatch(/size: A4 portrait; margin: 12mm;/);
    expect(page.body.textContent).not.toMatch(/Page \d+ sur/);
  });
});
