import { describe, expect, it } from "vitest";
import { moduleParId, type DefinitionModule } from "../../data";
import { periodesModule } from "./periodes";
import { validerFormulaire } from "./validation";
import { valeursDepart } from "./valeurs";

function module(id: string): DefinitionModule {
  const trouve = moduleParId(id);
  if (!trouve) throw new Error(id);
  return trouve;
}

const m1 = module("module1");
const complet = {
  ...valeursDepart(m1, null, new Date(2026, 10, 20)),
  nom_client: "M. Ngoma",
  telephone_client: "+242 06 612 34 56",
  montant_attendu: 15000,
  montant_verse: 10000,
};

describe("save validation", () => {
  it("accepts a complete record", () => {
    expect(validerFormulaire(m1, complet)).toEqual({});
  });

  it.each([
    ["nom_client", "", "Le champ « Nom de l'adhérent » est obligatoire."],
    ["nom_client", "   ", "Le champ « Nom de l'adhérent » est obligatoire."],
    ["montant_verse", -500, "Le champ « Montant payé » ne peut pas être négatif."],
    ["montant_verse", "-500", "Le champ « Montant payé » ne peut pas être négatif."],
    ["date_debut", "31/02/2026", "La date 31/02/2026 n'existe pas dans le calendrier."],
    ["date_debut", "20/11", "Format attendu : JJ/MM/AAAA (ex. 20/11/2026)."],
    ["date_echeance", "20/13/2026", "Le mois doit être compris entre 01 et 12."],
    ["montant_verse", "1O000", "« Montant payé (FCFA) » : nombre invalide (ex. 15\u00A0000 ou 72,5)."],
    ["montant_attendu", "12-3", "« Tarif formule (FCFA) » : nombre invalide (ex. 15\u00A0000 ou 72,5)."],
    ["montant_verse", "-1.500", "Le champ « Montant payé » ne peut pas être négatif."],
  ])("%s = %j gives %s", (cle, valeur, message) => {
    expect(validerFormulaire(m1, { ...complet, [cle]: valeur })).toEqual({ [cle]: message });
  });

  it("checks an optional field only when it has a value, and accepts zero and typed amounts", () => {
    expect(validerFormulaire(m1, { ...complet, observations: "", montant_verse: 0 })).toEqual({});
    expect(validerFormulaire(m1, { ...complet, montant_verse: "15 000,00", montant_attendu: "1.500" })).toEqual({});
    const m3 = module("module3");
    const optionnel = { ...m3, champs: m3.champs.map((champ) => ({ ...champ, obligatoire: false })) };
    expect(validerFormulaire(optionnel, { date_bilan: "" })).toEqual({});
    expect(validerFormulaire(optionnel, { poids_kg: -1 })).toEqual({
      poids_kg: "Le champ « Poids mesuré (kg) » ne peut pas être négatif.",
    });
  });

  it.each<[unknown, Record<string, string>]>([
    ["72,5", {}],
    [72.5, {}],
    [79, {}],
    ["72,55", { poids_kg: "« Poids mesuré (kg) » : 1 décimale au plus (ex. 72,5)." }],
    [72.25, { poids_kg: "« Poids mesuré (kg) » : 1 décimale au plus (ex. 72,5)." }],
  ])("a weight of %j", (poids, attendu) => {
    const m3 = module("module3");
    const fiche = { ...valeursDepart(m3, null, new Date(2026, 10, 20)), adherent_nom: "M. Ngoma", coach_suivi: "Coach Ange", seances_semaine: 3 };
    expect(validerFormulaire(m3, { ...fiche, poids_kg: poids })).toEqual(attendu);
  });

  it("reports every failing field at once, one message each", () => {
    const erreurs = validerFormulaire(m1, { ...complet, nom_client: "", montant_attendu: "", date_debut: "00/05/2026" });
    expect(Object.keys(erreurs)).toEqual(["date_debut", "nom_client", "montant_attendu"]);
  });
});

describe("a subscription's period", () => {
  const fin = "« Fin abonnement » (30/11/2026) ne peut pas précéder « Date début » (01/12/2026).";
  it.each<[string, string, string, Record<string, string>]>([
    ["end before start", "01/12/2026", "30/11/2026", { date_echeance: fin }],
    ["end a year before", "15/01/2027", "20/01/2026", { date_echeance: "« Fin abonnement » (20/01/2026) ne peut pas précéder « Date début » (15/01/2027)." }],
    ["same day", "01/12/2026", "01/12/2026", {}],
    ["end after start, earlier day of month", "28/11/2026", "02/12/2026", {}],
    ["an invalid start keeps its own message only", "31/02/2026", "01/01/2026", { date_debut: "La date 31/02/2026 n'existe pas dans le calendrier." }],
  ])("%s", (_cas, debut, echeance, attendu) => {
    expect(validerFormulaire(m1, { ...complet, date_debut: debut, date_echeance: echeance })).toEqual(attendu);
  });

  it("leaves modules with a single date alone", () => {
    for (const id of ["module2", "module3", "module4", "module5"]) expect(periodesModule(module(id))).toEqual([]);
    expect(periodesModule(m1).map(({ debut, fin }) => [debut.cle, fin.cle])).toEqual([["date_debut", "date_echeance"]]);
  });
});
