import type { Content, ContentColumns, ContentTable, CustomTableLayout, TableCell } from "pdfmake/interfaces";
import { describe, expect, it } from "vitest";
import { PROFIL_STRUCTURE_DEFAUT } from "../../data";
import type { ContenuDocument, Densite, Orientation, PaireFiche } from "../types";
import { definitionDocument } from "./definition";
import { espacementCellules, largeursBandeau, tailleTexteTableau } from "./mesures";
import { rangeesPaires } from "./paires";
import { margeVerticale } from "./tableau";

const PNG = "data:image/png;base64,iVBORw0KGgo=";

function contenu(partiel: Partial<ContenuDocument> = {}): ContenuDocument {
  return {
    titre: "État — Caisse",
    dateDocument: "05/03/2025",
    structure: { ...PROFIL_STRUCTURE_DEFAUT },
    entetes: [],
    lignes: [],
    signable: false,
    ...partiel,
  };
}

function blocs(c: ContenuDocument): Content[] {
  return definitionDocument(c).content as Content[];
}

function tableau(c: ContenuDocument): ContentTable {
  const trouve = blocs(c).find((b): b is ContentTable => typeof b === "object" && "table" in b && b.table?.headerRows === 1);
  if (!trouve) throw new Error("pas de tableau");
  return trouve;
}

function texteDe(valeur: unknown): string {
  return JSON.stringify(valeur);
}

describe("page set-up and band", () => {
  it.each<[Orientation, number, number]>([
    ["portrait", 399, 140],
    ["landscape", 582, 204],
  ])("%s: blue %d, gold %d", (orientation, bleu, or) => {
    expect(largeursBandeau(orientation)).toEqual({ bleu, or });
    const bande = blocs(contenu({ orientation }))[0] as { canvas: { w: number; color: string }[] };
    expect(bande.canvas.map((r) => [r.w, r.color])).toEqual([
      [bleu, "#1D3F91"],
      [or, "#E8A808"],
    ]);
  });

  it.each<[Orientation, number]>([
    ["portrait", 9],
    ["landscape", 8.5],
  ])("%s: A4, margins 28/28/28/42, base text %d pt", (orientation, taille) => {
    const d = definitionDocument(contenu({ orientation }));
    expect(d.pageSize).toBe("A4");
    expect(d.pageOrientation).toBe(orientation);
    expect(d.pageMargins).toEqual([28, 28, 28, 42]);
    expect(d.defaultStyle).toMatchObject({ font: "Roboto", fontSize: taille, color: "#111318" });
  });

  it.each<[Orientation, string]>([
    ["portrait", "Page 2 sur 3"],
    ["landscape", "Page 2 sur 3"],
  ])("%s footer on every page", (orientation, attendu) => {
    const pied = definitionDocument(contenu({ orientation })).footer as (n: number, t: number) => ContentColumns;
    const rendu = pied(2, 3);
    expect(texteDe(rendu)).toContain(JSON.stringify(attendu));
    expect(rendu).toMatchObject({ fontSize: 7.5, color: "#5A6070", margin: [28, 8, 28, 16] });
  });
});

describe("header", () => {
  function colonneDroite(c: ContenuDocument): string[] {
    const entete = blocs(c)[1] as ContentColumns;
    return ((entete.columns[2] as { stack: { text: string }[] }).stack).map((l) => l.text);
  }

  it("right column: mentions, reference when present, date always", () => {
    expect(colonneDroite(contenu({ reference: "CAI-0042" }))).toEqual([
      "République du Congo",
      "Devise : FCFA (XAF)",
      "Réf. : CAI-0042",
      "Date : 05/03/2025",
    ]);
    const sansRef = colonneDroite(contenu({ structure: { ...PROFIL_STRUCTURE_DEFAUT, mentionsDroite: "" } }));
    expect(sansRef).toEqual(["Date : 05/03/2025"]);
  });

  it("title in upper case, 4 pt above a subtitle, else 12", () => {
    const [, , , titre, sous] = blocs(contenu({ titre: "Reçu élève", sousTitre: "Caisse" }));
    expect(titre).toMatchObject({ text: "REÇU ÉLÈVE", fontSize: 13.5, bold: true, margin: [0, 0, 0, 4] });
    expect(sous).toMatchObject({ text: "Caisse", fontSize: 8.5, color: "#475569", margin: [0, 0, 0, 12] });
    expect(blocs(contenu())[3]).toMatchObject({ margin: [0, 0, 0, 12] });
  });

  it.each([
    ["data:image/png;base64,AAAA", true],
    ["data:image/jpeg;base64,AAAA", true],
    ["data:image/webp;base64,AAAA", true],
    ["data:image/svg+xml;base64,AAAA", false],
    ["https://exemple.invalid/logo.png", false],
    ["logo.png", false],
    ["", false],
  ])("logo %s is embedded: %s", (adresse, embarque) => {
    const c = contenu({ structure: { ...PROFIL_STRUCTURE_DEFAUT, afficherLogo: true, logoDataUrl: adresse } });
    const centre = (blocs(c)[1] as ContentColumns).columns[1];
    expect("image" in centre).toBe(embarque);
    expect(centre).toMatchObject({ width: 108 });
  });
});

describe("label/value boxes", () => {
  const paire = (n: number, pleineLargeur = false, estMontant = false): PaireFiche => ({
    libelle: `L${n}`,
    valeur: `V${n}`,
    estMontant,
    pleineLargeur,
  });
  const forme = (paires: PaireFiche[], parLigne: number) =>
    rangeesPaires(paires, parLigne).map((r) => (r.pleineLargeur ? `[${r.paire.libelle}]` : r.paires.map((p) => p.libelle).join(",")));

  it("a full-width box closes the current row and takes its own", () => {
    expect(forme([paire(1), paire(2), paire(3, true), paire(4), paire(5)], 2)).toEqual(["L1,L2", "[L3]", "L4,L5"]);
    expect(forme([paire(1), paire(2, true), paire(3), paire(4), paire(5), paire(6)], 3)).toEqual(["L1", "[L2]", "L3,L4,L5", "L6"]);
  });

  it("a single box in landscape is followed by two empty cells of the same width", () => {
    const [rangee] = blocs(contenu({ orientation: "landscape", pairesFiche: [paire(1)] })).slice(4) as ContentColumns[];
    expect(rangee.columns.map((c) => (c as { width: string }).width)).toEqual(["*", "*", "*"]);
    expect(rangee.columns.slice(1)).toEqual([
      { width: "*", text: "" },
      { width: "*", text: "" },
    ]);
    expect(rangee).toMatchObject({ columnGap: 8, margin: [0, 0, 0, 6] });
  });

  it("money boxes: bold blue right on light blue; full-width boxes stay plain", () => {
    const [rangee, pleine] = blocs(contenu({ pairesFiche: [paire(1, false, true), paire(2, true, true)] })).slice(4);
    const cellule = ((rangee as ContentColumns).columns[0] as { stack: ContentTable[] }).stack[0].table.body[0][0] as {
      stack: unknown[];
      fillColor: string;
    };
    expect(cellule.fillColor).toBe("#EEF2FF");
    expect(cellule.stack).toEqual([
      { text: "L1", fontSize: 7.5, bold: true, color: "#475569", margin: [0, 0, 0, 2] },
      { text: "V1", fontSize: 9.5, bold: true, color: "#1D3F91", alignment: "right" },
    ]);
    const large = (pleine as ContentTable).table.body[0][0] as { stack: unknown[]; fillColor: string };
    expect(large.fillColor).toBe("#F8FAFC");
    expect(large.stack[1]).toEqual({ text: "V2", fontSize: 9.2, color: "#111318", alignment: "left" });
    const mise = (pleine as ContentTable).layout as CustomTableLayout;
    expect([mise.paddingLeft, mise.paddingTop].map((f) => (f as () => number)())).toEqual([7, 5]);
  });
});

describe("table", () => {
  it.each<[Orientation, number, number]>([
    ["portrait", 5, 9],
    ["portrait", 6, 8.2],
    ["landscape", 7, 8.5],
    ["landscape", 8, 8],
    ["landscape", 9, 8],
  ])("%s with %d columns: %d pt text", (orientation, colonnes, taille) => {
    expect(tailleTexteTableau(orientation, colonnes)).toBe(taille);
    const entetes = Array.from({ length: colonnes }, (_, i) => `C${i}`);
    expect(tableau(contenu({ orientation, entetes })).fontSize).toBe(taille);
  });

  it.each<[Densite, Orientation, number, number]>([
    ["compact", "portrait", 3.5, 3],
    ["compact", "landscape", 3.5, 3],
    ["normal", "portrait", 4.5, 4.8],
    ["normal", "landscape", 5, 4.8],
    ["confort", "portrait", 7, 7.2],
    ["confort", "landscape", 7.5, 7.2],
  ])("density %s in %s: %d left/right, %d top/bottom", (densite, orientation, horizontal, vertical) => {
    expect(espacementCellules(densite, orientation)).toEqual({ horizontal, vertical });
    const mise = tableau(contenu({ orientation, entetes: ["A"], densiteTableau: densite })).layout as CustomTableLayout;
    const appel = (f: unknown) => (f as (i: number) => number)(0);
    expect([mise.paddingLeft, mise.paddingRight, mise.paddingTop, mise.paddingBottom].map(appel)).toEqual([
      horizontal,
      horizontal,
      vertical,
      vertical,
    ]);
  });

  it.each<[Parameters<typeof margeVerticale>[0], Densite, number[] | undefined]>([
    [{ v: "top" }, "normal", [0, 0, 0, 5]],
    [{ v: "bottom" }, "normal", [0, 5, 0, 0]],
    [{ v: "top", pad: "compact" }, "confort", [0, 0, 0, 3]],
    [{ v: "bottom", pad: "confort" }, "compact", [0, 8, 0, 0]],
    [{ v: "middle" }, "confort", [0, 4, 0, 4]],
    [{ v: "middle", pad: "confort" }, "normal", [0, 4, 0, 4]],
    [{ v: "middle", pad: "normal" }, "confort", undefined],
    [{ v: "middle" }, "compact", undefined],
    [undefined, "normal", undefined],
  ])("vertical %j in a %s table: extra %j", (disposition, densite, marge) => {
    expect(margeVerticale(disposition, densite)).toEqual(marge);
  });

  const liste = contenu({
    entetes: ["Code", "Nom", "Montant"],
    lignes: [
      ["C1", "Mabiala", "1 000 FCFA"],
      ["C2", "Ngoma", "2 000 FCFA"],
      ["C3", "Okemba", "3 000 FCFA"],
    ],
    lignesTotaux: [["TOTAL (3)", "", "6 000 FCFA"]],
    alignements: ["center", "left", "right"],
    alignementsEntetes: [{ h: "left" }, {}, {}],
    alignementsCellules: [[], [{}, { h: "right", v: "top" }], []],
  });

  it("heading repeated, rows unsplit, equal widths, 8 pt below", () => {
    const t = tableau(liste);
    expect(t.table).toMatchObject({ headerRows: 1, dontBreakRows: true, widths: ["*", "*", "*"] });
    expect(t.margin).toEqual([0, 0, 0, 8]);
  });

  it("cells: heading, alternating body rows and totals with their alignments", () => {
    const corps = tableau(liste).table.body as (TableCell & Record<string, unknown>)[][];
    const vue = corps.map((ligne) => ligne.map((c) => [c.text, c.alignment, c.fillColor ?? "", c.bold ?? false, c.margin ?? null]));
    expect(vue).toEqual([
      [
        ["Code", "left", "#1D3F91", true, null],
        ["Nom", "left", "#1D3F91", true, null],
        ["Montant", "right", "#1D3F91", true, null],
      ],
      [
        ["C1", "center", "", false, null],
        ["Mabiala", "left", "", false, null],
        ["1 000 FCFA", "right", "", false, null],
      ],
      [
        ["C2", "center", "#F8FAFC", false, null],
        ["Ngoma", "right", "#F8FAFC", false, [0, 0, 0, 5]],
        ["2 000 FCFA", "right", "#F8FAFC", false, null],
      ],
      [
        ["C3", "center", "", false, null],
        ["Okemba", "left", "", false, null],
        ["3 000 FCFA", "right", "", false, null],
      ],
      [
        ["TOTAL (3)", "center", "#E4E7EC", true, null],
        ["", "left", "#E4E7EC", true, null],
        ["6 000 FCFA", "right", "#E4E7EC", true, null],
      ],
    ]);
    expect(corps[0].every((c) => c.color === "#FFFFFF")).toBe(true);
  });

  it("lines: outer and heading rule 0.9, inner 0.65; outer #64748B, inner #94A3B8", () => {
    const t = tableau(liste);
    const mise = t.layout as CustomTableLayout;
    const noeud = { table: t.table } as never;
    const rangees = [0, 1, 2, 4, 5];
    const colonnes = [0, 1, 3];
    const h = (f: unknown, i: number) => (f as (i: number, n: never) => unknown)(i, noeud);
    expect(rangees.map((i) => [h(mise.hLineWidth, i), h(mise.hLineColor, i)])).toEqual([
      [0.9, "#64748B"],
      [0.9, "#94A3B8"],
      [0.65, "#94A3B8"],
      [0.65, "#94A3B8"],
      [0.9, "#64748B"],
    ]);
    expect(colonnes.map((i) => [h(mise.vLineWidth, i), h(mise.vLineColor, i)])).toEqual([
      [0.9, "#64748B"],
      [0.65, "#94A3B8"],
      [0.9, "#64748B"],
    ]);
  });

  it("no headings: no table", () => {
    expect(blocs(contenu({ lignes: [["x"]] })).some((b) => texteDe(b).includes('"table"'))).toBe(false);
  });
});

describe("sections and amount in words", () => {
  it.each<["simple" | "juridique", string, string]>([
    ["simple", "#CBD5E1", "#F8FAFC"],
    ["juridique", "#E8A808", "#FFFBEB"],
  ])("a %s section is framed with %s on %s", (encadre, ligne, fond) => {
    const [section] = blocs(contenu({ sections: [{ titre: "Règles", paragraphes: ["Un."], encadre }] })).slice(4) as ContentTable[];
    const mise = section.layout as CustomTableLayout;
    expect((mise.hLineColor as () => string)()).toBe(ligne);
    expect((mise.hLineWidth as () => number)()).toBe(0.75);
    expect([mise.paddingLeft, mise.paddingTop].map((f) => (f as () => number)())).toEqual([8, 6]);
    expect(section.table.body[0][0]).toMatchObject({ fillColor: fond });
    expect(section.margin).toEqual([0, 3, 0, 7]);
  });

  it("unframed section: title, paragraphs, bullets and table", () => {
    const [section] = blocs(
      contenu({
        sections: [{ titre: "T", paragraphes: ["P"], points: ["a", "b"], tableau: { entetes: ["X", "Y"], lignes: [["1", "2"], ["3", "4"]] } }],
      }),
    ).slice(4) as unknown as { stack: Record<string, unknown>[]; margin: number[] }[];
    expect(section.margin).toEqual([0, 3, 0, 7]);
    const [titre, paragraphe, puces, table] = section.stack;
    expect(titre).toEqual({ text: "T", fontSize: 10.5, bold: true, color: "#1D3F91", margin: [0, 0, 0, 4] });
    expect(paragraphe).toEqual({ text: "P", fontSize: 9, lineHeight: 1.35, margin: [0, 0, 0, 4] });
    expect(puces).toEqual({ ul: ["a", "b"], fontSize: 8.8, lineHeight: 1.3, margin: [8, 2, 0, 4] });
    expect(table).toMatchObject({ fontSize: 8.2, margin: [0, 4, 0, 4], table: { headerRows: 1, dontBreakRows: true } });
    expect((table.table as { body: { fillColor?: string }[][] }).body[2][0].fillColor).toBe("#F8FAFC");
  });

  it("amount in words ends with a full stop", () => {
    const [mention] = blocs(contenu({ mentionSommeEnLettres: "quinze mille francs CFA" })).slice(4) as ContentTable[];
    expect(texteDe(mention)).toContain('"Arrêté le présent document à la somme de : "');
    expect(texteDe(mention)).toContain('"quinze mille francs CFA."');
    expect(mention).toMatchObject({ fontSize: 9.2, margin: [0, 6, 0, 6] });
  });
});

describe("signature block", () => {
  function signature(structure: Partial<typeof PROFIL_STRUCTURE_DEFAUT>) {
    const c = contenu({ signable: true, structure: { ...PROFIL_STRUCTURE_DEFAUT, ...structure } });
    return blocs(c).at(-1) as ContentColumns & { unbreakable: boolean };
  }
  const pile = (b: ContentColumns) => (b.columns[1] as unknown as { stack: Record<string, unknown>[] }).stack;

  it("unbreakable 240 pt column at the right, 18 pt below what precedes", () => {
    const bloc = signature({});
    expect(bloc.unbreakable).toBe(true);
    expect(bloc.margin).toEqual([0, 18, 0, 0]);
    expect(bloc.columns[1]).toMatchObject({ width: 240, alignment: "center" });
  });

  it("without a signatory name it ends with the room for a handwritten signature", () => {
    const lignes = pile(signature({ villeSignature: "", signataireFonction: " " }));
    expect(lignes.map((l) => l.text)).toEqual(["Fait à ________, le 05/03/2025", "Le Responsable", "Signature et cachet"]);
    expect(lignes[2]).toMatchObject({ fontSize: 8, color: "#5A6070", margin: [0, 18, 0, 32] });
  });

  it("imported signature and stamp side by side, then the signatory", () => {
    const lignes = pile(
      signature({
        apposerSignature: true,
        signatureDataUrl: PNG,
        apposerCachet: true,
        cachetDataUrl: "data:image/jpeg;base64,/9j/",
        signataireTitre: "M.",
        signataireNom: "Ikonga",
      }),
    );
    expect(texteDe(lignes[2])).toContain('"fit":[105,64]');
    expect(texteDe(lignes[2])).toContain('"fit":[72,72]');
    expect(lignes[2]).toMatchObject({ columnGap: 8, margin: [0, 2, 0, 6] });
    expect(lignes.slice(3).map((l) => l.text)).toEqual(["Signature importée", "M. Ikonga"]);
    expect(lignes[4]).toMatchObject({ fontSize: 10, bold: true, color: "#1D3F91" });
  });

  it("a stored image is left out while its flag is off", () => {
    const lignes = pile(signature({ apposerSignature: false, signatureDataUrl: PNG }));
    expect(lignes.map((l) => l.text)).toContain("Signature et cachet");
  });

  it("not signable: no block", () => {
    expect(texteDe(definitionDocument(contenu()).content)).not.toContain("Fait à");
  });
});
