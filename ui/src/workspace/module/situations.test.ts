import { describe, expect, it } from "vitest";
import { testSituation } from "./situations";
import { filtrer, preparerListe, TOUS } from "./listeVisible";

const MAINTENANT = new Date(2026, 11, 15, 10, 0);
const fiche = (id: string, fin: string, attendu: number, verse: number, statut = "Actif à jour") => ({
  id,
  nom_client: id,
  date_echeance: fin,
  montant_attendu: attendu,
  montant_verse: verse,
  statut,
  modifie_le: `2026-01-${id.padStart(2, "0")}T00:00:00.000Z`,
});
const fiches = [
  fiche("1", "15/12/2026", 15000, 15000),
  fiche("2", "22/12/2026", 15000, 10000),
  fiche("3", "23/12/2026", 15000, 15000),
  fiche("4", "14/12/2026", 15000, 15000),
  fiche("5", "01/01/2025", 15000, 0),
  fiche("6", "16/12/2026", 15000, 0, "Suspendu"),
  fiche("7", "10/12/2026", 15000, 0, "Annulée"),
];

describe("situation filters", () => {
  it.each([
    ["SITUATION_IMPAYES", ["2", "5"]],
    ["SITUATION_BIENTOT", ["1", "2"]],
    ["SITUATION_EXPIRES", ["4", "5"]],
  ])("%s keeps what the dates and balance say today, whatever the stored status", (filtre, attendus) => {
    const test = testSituation(filtre, MAINTENANT);
    expect(fiches.filter((f) => test?.(f)).map((f) => f.id)).toEqual(attendus);
  });

  it("leaves a status filter to the status", () => {
    expect(testSituation("Expiré", MAINTENANT)).toBeNull();
    expect(testSituation(TOUS, MAINTENANT)).toBeNull();
  });

  it("narrows the list with the search", () => {
    const liste = preparerListe([fiche("2", "01/01/2025", 15000, 10000), fiche("12", "01/01/2025", 15000, 15000)]);
    expect(filtrer(liste, "SITUATION_IMPAYES", "").positions.map((i) => liste.enregistrements[i]!.id)).toEqual(["2"]);
    expect(filtrer(liste, "SITUATION_IMPAYES", "12").positions).toEqual([]);
  });
});
