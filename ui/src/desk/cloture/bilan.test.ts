import { afterEach, describe, expect, it } from "vitest";
import { aujourdhui } from "../../data";
import { bilanJournee, especesAttendues, MODE_NON_PRECISE } from "./bilan";

const E = "Entrée (Recette salle)";
const S = "Sortie (Charge / Coach)";

let n = 0;
function op(jour: string, sens: string, montant: unknown, mode: string, statut = "Encaissée", extra: Record<string, unknown> = {}) {
  n += 1;
  return { id: `op-${n}`, date_operation: jour, type_mouvement: sens, montant_mvt: montant, mode_paiement: mode, statut, ...extra };
}

const J = "15/12/2026";

describe("totaux d'une journée", () => {
  const cas: { nom: string; ops: Record<string, unknown>[]; modes: Record<string, [number, number]>; net: number; tickets: number; annulees: number }[] = [
    { nom: "journée vide", ops: [], modes: { Espèces: [0, 0], "Mobile Money": [0, 0], Virement: [0, 0] }, net: 0, tickets: 0, annulees: 0 },
    {
      nom: "entrées et sorties par mode",
      ops: [op(J, E, 1500, "Espèces"), op(J, E, 3000, "Espèces"), op(J, E, 15000, "Mobile Money"), op(J, S, 2000, "Espèces"), op(J, S, 25000, "Virement")],
      modes: { Espèces: [4500, 2000], "Mobile Money": [15000, 0], Virement: [0, 25000] },
      net: -7500,
      tickets: 5,
      annulees: 0,
    },
    {
      nom: "annulées à part, hors totaux",
      ops: [op(J, E, 1500, "Espèces"), op(J, E, 9000, "Espèces", "Annulée"), op(J, S, 4000, "Virement", "Annulée")],
      modes: { Espèces: [1500, 0], "Mobile Money": [0, 0], Virement: [0, 0] },
      net: 1500,
      tickets: 1,
      annulees: 2,
    },
    {
      nom: "autres jours, date ISO du même jour, entraînement et mode absent",
      ops: [
        op("14/12/2026", E, 7000, "Espèces"),
        op("2026-12-15", E, 500, "Virement"),
        op(J, E, 800, "Espèces", "Encaissée", { est_formation: true }),
        op(J, E, 1000, ""),
        op(J, E, "1 200", "Espèces"),
      ],
      modes: { Espèces: [1200, 0], "Mobile Money": [0, 0], Virement: [500, 0], [MODE_NON_PRECISE]: [1000, 0] },
      net: 2700,
      tickets: 3,
      annulees: 0,
    },
  ];
  it.each(cas)("$nom", ({ ops, modes, net, tickets, annulees }) => {
    const bilan = bilanJournee(ops, J);
    expect(Object.fromEntries(bilan.modes.map((m) => [m.mode, [m.entrees, m.sorties]]))).toEqual(modes);
    for (const m of bilan.modes) expect(m.net).toBe(m.entrees - m.sorties);
    expect(bilan.net).toBe(net);
    expect(bilan.entrees - bilan.sorties).toBe(net);
    expect(bilan.tickets).toBe(tickets);
    expect(bilan.annulees).toHaveLength(annulees);
  });

  it("attend en caisse le net des espèces", () => {
    expect(especesAttendues(bilanJournee([op(J, E, 5000, "Espèces"), op(J, S, 1500, "Espèces"), op(J, E, 900, "Mobile Money")], J))).toBe(3500);
  });
});

describe("journée autour de minuit, à l'heure de l'appareil", () => {
  const fuseau = process.env["TZ"];
  afterEach(() => {
    if (fuseau === undefined) delete process.env["TZ"];
    else process.env["TZ"] = fuseau;
  });

  it.each([
    { tz: "Africa/Brazzaville", instant: "2026-12-14T23:30:00.000Z", jour: "15/12/2026" },
    { tz: "Africa/Brazzaville", instant: "2026-12-14T22:59:00.000Z", jour: "14/12/2026" },
    { tz: "America/Port-au-Prince", instant: "2026-12-15T03:00:00.000Z", jour: "14/12/2026" },
  ])("$instant à $tz compte le $jour", ({ tz, instant, jour }) => {
    process.env["TZ"] = tz;
    const maintenant = new Date(instant);
    // A sale typed at that moment carries the device's date, whatever UTC day its time falls on.
    const vente = op(aujourdhui(maintenant), E, 2000, "Espèces", "Encaissée", { cree_le: maintenant.toISOString() });
    expect(bilanJournee([vente], jour).tickets).toBe(1);
    const autre = jour === "15/12/2026" ? "14/12/2026" : "15/12/2026";
    expect(bilanJournee([vente], autre).tickets).toBe(0);
  });
});
