import { describe, expect, it } from "vitest";
import { disposerCourbe, type DispositionCourbe, type PointDonne } from "./courbe";

const L = 640;
const H = 260;

function date(jour: number): string {
  const d = new Date(Date.UTC(2026, 8, 2) + jour * 86_400_000);
  return `${String(d.getUTCDate()).padStart(2, "0")}/${String(d.getUTCMonth() + 1).padStart(2, "0")}/${d.getUTCFullYear()}`;
}

/** What must hold for every chart: inside its zone, in date order, graduations in order and round. */
function coherente(c: DispositionCourbe) {
  for (const p of c.points) {
    expect(p.x).toBeGreaterThanOrEqual(c.zone.gauche);
    expect(p.x).toBeLessThanOrEqual(c.zone.droite);
    expect(p.y).toBeGreaterThanOrEqual(c.zone.haut);
    expect(p.y).toBeLessThanOrEqual(c.zone.bas);
  }
  for (let i = 1; i < c.points.length; i++) expect(c.points[i]!.x).toBeGreaterThanOrEqual(c.points[i - 1]!.x);
  const ys = c.graduationsValeurs.map((g) => g.position);
  expect([...ys].sort((a, b) => b - a)).toEqual(ys);
  expect(c.graduationsValeurs.length).toBeLessThanOrEqual(6);
  expect(c.graduationsDates.length).toBeGreaterThanOrEqual(1);
  for (const g of c.graduationsDates) expect(g.texte).toMatch(/^\d\d\/\d\d(\/\d\d)?$/);
  expect(c.trace.split(/[ML]/).filter(Boolean)).toHaveLength(c.points.length);
}

describe("disposerCourbe", () => {
  const cas: { nom: string; donnes: PointDonne[]; verifier: (c: DispositionCourbe) => void }[] = [
    {
      nom: "un seul point, au milieu",
      donnes: [{ date: "02/09/2026", valeur: 80 }],
      verifier: (c) => {
        expect(c.points[0]!.x).toBe((c.zone.gauche + c.zone.droite) / 2);
        expect(c.points[0]!.y).toBe((c.zone.haut + c.zone.bas) / 2);
        expect(c.graduationsDates.map((g) => g.texte)).toEqual(["02/09"]);
        expect(c.trace).toBe(`M${c.points[0]!.x} ${c.points[0]!.y}`);
      },
    },
    {
      nom: "valeurs égales, à mi-hauteur entre deux graduations",
      donnes: [0, 10, 20].map((j) => ({ date: date(j), valeur: 72.5 })),
      verifier: (c) => {
        expect(new Set(c.points.map((p) => p.y))).toEqual(new Set([(c.zone.haut + c.zone.bas) / 2]));
        expect(c.graduationsValeurs.length).toBeGreaterThanOrEqual(2);
      },
    },
    {
      nom: "trous entre les pesées : la place suit le temps",
      donnes: [
        { date: date(0), valeur: 84 },
        { date: date(7), valeur: 83 },
        { date: date(70), valeur: 80 },
      ],
      verifier: (c) => {
        const [a, b, d] = [c.points[0]!, c.points[1]!, c.points[2]!];
        expect(a.x).toBe(c.zone.gauche);
        expect(d.x).toBe(c.zone.droite);
        expect(b.x - a.x).toBeCloseTo((d.x - a.x) / 10, 1);
        expect(c.graduationsValeurs.map((g) => g.texte)).toEqual(["80 kg", "81 kg", "82 kg", "83 kg", "84 kg"]);
      },
    },
    {
      nom: "200 points : tous placés, dates graduées sans chevauchement",
      donnes: Array.from({ length: 200 }, (_, i) => ({ date: date(i * 2), valeur: 90 - i * 0.05 + (i % 3) * 0.1 })),
      verifier: (c) => {
        expect(c.points).toHaveLength(200);
        const xs = c.graduationsDates.map((g) => g.position);
        for (let i = 1; i < xs.length; i++) expect(xs[i]! - xs[i - 1]!).toBeGreaterThanOrEqual(64);
        expect(c.graduationsDates[0]!.texte).toBe("02/09/26");
      },
    },
    {
      nom: "dates dans le désordre, remises dans l'ordre ; illisibles écartées",
      donnes: [
        { date: "30/11/2026", valeur: 76 },
        { date: "02/09/2026", valeur: 80 },
        { date: "pas une date", valeur: 70 },
        { date: "15/10/2026", valeur: Number.NaN },
        { date: "2026-10-01", valeur: 78.5 },
      ],
      verifier: (c) => {
        expect(c.points.map((p) => [p.date, p.valeur])).toEqual([
          ["02/09/2026", 80],
          ["2026-10-01", 78.5],
          ["30/11/2026", 76],
        ]);
        expect(c.graduationsDates[0]!.texte).toBe("02/09");
        expect(c.graduationsDates.at(-1)!.texte).toBe("30/11");
        expect(c.points[0]!.y).toBeLessThan(c.points[2]!.y);
      },
    },
  ];
  it.each(cas)("$nom", ({ donnes, verifier }) => {
    const c = disposerCourbe(donnes, L, H, "kg");
    expect(c).not.toBeNull();
    coherente(c!);
    verifier(c!);
  });

  it("ne dessine rien sans point lisible", () => {
    expect(disposerCourbe([], L, H, "kg")).toBeNull();
    expect(disposerCourbe([{ date: "", valeur: 70 }], L, H, "kg")).toBeNull();
  });

  it("tient sur un téléphone : une graduation de date par 64 px au plus", () => {
    const c = disposerCourbe(Array.from({ length: 30 }, (_, i) => ({ date: date(i * 7), valeur: 80 - i / 4 })), 340, 220, "kg")!;
    coherente(c);
    expect(c.graduationsDates.length).toBeLessThanOrEqual(Math.floor((340 - 72) / 64));
  });
});
