import { describe, expect, it } from "vitest";
import { directionObjectif, peseesAdherent, texteEvolution, texteExtremes, versObjectif } from "./pesees";

const fiche = (adherent: string, date: string, poids: unknown, extra: Record<string, unknown> = {}) => ({ adherent_nom: adherent, date_bilan: date, poids_kg: poids, ...extra });

describe("pesées d'un adhérent", () => {
  const fiches = [
    fiche("M. Ngoma", "30/11/2026", 76),
    fiche("m.  ngoma ", "02/09/2026", 80),
    fiche("Mme Ibara", "15/10/2026", 64),
    fiche("M. Ngoma", "2026-10-01", "78,5"),
    fiche("M. Ngoma", "15/10/2026", ""),
    fiche("M. Ngoma", "", 79),
    fiche("M. Ngoma", "20/10/2026", 70, { est_formation: true }),
  ];
  it("garde ses fiches lisibles, dans l'ordre des dates, sans l'entraînement", () => {
    expect(peseesAdherent(fiches[0]!, fiches)).toEqual([
      { date: "02/09/2026", valeur: 80 },
      { date: "2026-10-01", valeur: 78.5 },
      { date: "30/11/2026", valeur: 76 },
    ]);
    expect(peseesAdherent(fiche("", "01/12/2026", 70), fiches)).toEqual([]);
  });

  it.each([
    { pesees: [80, 76], evolution: "−4 kg depuis le 02/09", vers: true },
    { pesees: [80, 81.5], evolution: "+1,5 kg depuis le 02/09", vers: false },
    { pesees: [72.5, 72.5], evolution: "stable depuis le 02/09", vers: undefined },
    { pesees: [80], evolution: "", vers: undefined },
  ])("$pesees : $evolution", ({ pesees, evolution, vers }) => {
    const points = pesees.map((valeur, i) => ({ date: i === 0 ? "02/09/2026" : "30/11/2026", valeur }));
    expect(texteEvolution(points)).toBe(evolution);
    expect(versObjectif(points, directionObjectif("Perte de poids & Cardio"))).toBe(vers);
  });

  it("dit la première et la dernière pesée", () => {
    expect(texteExtremes([{ date: "02/09/2026", valeur: 80 }, { date: "30/11/2026", valeur: 75.5 }])).toBe("De 80 kg le 02/09/2026 à 75,5 kg le 30/11/2026");
    expect(texteExtremes([{ date: "02/09/2026", valeur: 80 }])).toBe("80 kg le 02/09/2026");
  });

  it.each([
    ["Perte de poids & Cardio", "baisse"],
    ["Ventre plat & Tonus", "baisse"],
    ["Prise de masse musculaire", "hausse"],
    ["Force athlétique", undefined],
    [undefined, undefined],
  ])("objectif %s → %s", (objectif, direction) => expect(directionObjectif(objectif)).toBe(direction));
});
