import { describe, expect, it } from "vitest";
import { MODULE_ABONNEMENTS } from "../../data/catalogue/modules/abonnements";
import { jourCourant } from "../../data/formats/jours";
import { couleurSituation, situation, testSituation, texteSituation } from "./situations";
import { filtrer, preparerListe, TOUS } from "./listeVisible";
import { ordreTrie } from "./tri";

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

describe("a subscription's situation", () => {
  const aujourdhui = jourCourant(MAINTENANT);
  it.each([
    ["ending today", fiche("a", "15/12/2026", 15000, 15000), "Expire aujourd'hui", "orange"],
    ["ending within the week, before its balance", fiche("b", "22/12/2026", 15000, 10000), "Expire dans 7 j", "orange"],
    ["ending in eight days, paid", fiche("c", "23/12/2026", 15000, 15000), "À jour", "vert"],
    ["ended yesterday", fiche("d", "14/12/2026", 15000, 15000), "Expiré depuis 1 j", "rouge"],
    ["ended long ago, owing", fiche("e", "01/01/2025", 15000, 0), "Expiré depuis 713 j", "rouge"],
    ["running, owing", fiche("f", "31/01/2027", 15000, 5000), "Solde dû 10\u00a0000 FCFA", "orange"],
    ["across the year's end, 29 February ahead", fiche("g", "29/02/2028", 15000, 20000), "À jour", "vert"],
    ["without a readable end, owing", fiche("h", "31/02/2027", 15000, 0), "Solde dû 15\u00a0000 FCFA", "orange"],
    ["set to « Expiré » by hand but running", fiche("i", "31/01/2027", 15000, 15000, "Expiré"), "À jour", "vert"],
  ])("%s reads %s", (_cas, f, texte, couleur) => {
    const s = situation(f, aujourdhui);
    expect(s && { texte: texteSituation(s, "FCFA"), couleur: couleurSituation(s) }).toEqual({ texte, couleur });
  });

  it.each(["Suspendu", "Annulée"])("is none for a subscription %s", (statut) => {
    expect(situation(fiche("x", "14/12/2026", 15000, 0, statut), aujourdhui)).toBeNull();
  });
});

describe("sorting by situation", () => {
  const liste = [...fiches, fiche("8", "31/01/2027", 15000, 5000), fiche("9", "31/01/2027", 15000, 14000), fiche("10", "01/12/2026", 15000, 15000)];
  const ordre = (sens: "asc" | "desc") =>
    ordreTrie(MODULE_ABONNEMENTS, liste, { colonne: "situation", sens }, MAINTENANT).map((i) => liste[i]!.id);

  it("puts the most urgent first: ending soonest, the most recent end, the largest balance, then up to date", () => {
    expect(ordre("asc")).toEqual(["1", "2", "4", "10", "5", "8", "9", "3", "6", "7"]);
  });

  it("reverses the ranks and keeps equal situations in their order", () => {
    expect(ordre("desc")).toEqual(["6", "7", "3", "9", "8", "5", "10", "4", "2", "1"]);
  });
});
