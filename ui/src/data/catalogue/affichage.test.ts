import { describe, expect, it } from "vitest";
import { afficherValeurChamp } from "./affichage";
import type { TypeChamp } from "./types";
import { genererValeur, valeursNouvelles } from "./generateurs";
import { moduleParId } from "./catalogue";

const NB = "\u00A0";
const FINE = "\u202F";

describe("afficherValeurChamp", () => {
  it.each<[string, TypeChamp, unknown, string | undefined, string]>([
    ["montant_verse", "montant", 15000, undefined, `15${NB}000 FCFA`],
    ["montant_verse", "montant", `12${NB}500,6`, "CDF", `12${NB}501 CDF`],
    ["montant_verse", "montant", "1 234,5", undefined, `1${NB}235 FCFA`],
    ["montant_verse", "montant", "", undefined, "0 FCFA"],
    ["montant_verse", "montant", undefined, undefined, "0 FCFA"],
    ["montant_verse", "montant", "gratuit", undefined, "0 FCFA"],
    ["reste_a_payer", "calcule", -500, undefined, "-500 FCFA"],
    ["participants_nb", "entier", 1234567, undefined, `1${FINE}234${FINE}567`],
    ["participants_nb", "entier", "2 500,5", undefined, `2${FINE}501`],
    ["participants_nb", "entier", -0.2, undefined, "0"],
    ["participants_nb", "entier", "abc", undefined, "abc"],
    ["participants_nb", "entier", "", undefined, "—"],
    ["participants_nb", "entier", undefined, undefined, "—"],
    ["nom_client", "texte", "  Mme Grâce  ", undefined, "Mme Grâce"],
    ["nom_client", "texte", "   ", undefined, "—"],
    ["date_debut", "date", "01/12/2026", undefined, "01/12/2026"],
    ["observations", "textarea", null, undefined, "—"],
  ])("%s (%s) %j → %j", (cle, type, valeur, devise, attendu) => {
    expect(afficherValeurChamp({ cle, type }, valeur, devise)).toBe(attendu);
  });

  it.each<[unknown, string]>([
    [72.5, "72,5"],
    ["72,5", "72,5"],
    [79, "79"],
    [72.46, "72,5"],
    [1250.5, `1${FINE}250,5`],
    ["", "—"],
  ])("a weight with one decimal, %j, reads %j", (valeur, attendu) => {
    const poids = moduleParId("module3")?.champs.find((c) => c.cle === "poids_kg");
    expect(poids && afficherValeurChamp(poids, valeur)).toBe(attendu);
  });

  it.each<[unknown, string | undefined, string]>([
    [-5000, undefined, `Trop-perçu : 5${NB}000 FCFA`],
    ["-1 250,4", "CDF", `Trop-perçu : 1${NB}250 CDF`],
    [-0.4, undefined, "0 FCFA"],
    [0, undefined, "0 FCFA"],
    [2000, undefined, `2${NB}000 FCFA`],
    ["", undefined, "0 FCFA"],
  ])("a balance of %j reads %j", (valeur, devise, attendu) => {
    expect(afficherValeurChamp({ cle: "reste_a_payer", type: "calcule", solde: true }, valeur, devise)).toBe(attendu);
  });
});

describe("générateurs", () => {
  const instant = new Date(2026, 10, 20, 9, 0, 0);
  instant.setMilliseconds(0);
  const quatreDerniers = String(instant.getTime()).slice(-4);

  it("compose les codes avec l'année et les quatre derniers chiffres de l'horloge", () => {
    expect(genererValeur({ type: "code", prefixe: "ABO-" }, instant)).toBe(`ABO-2026-${quatreDerniers}`);
    expect(genererValeur({ type: "aujourdhui" }, instant)).toBe("20/11/2026");
  });

  it("donne le même code à deux fiches créées dans la même milliseconde", () => {
    const a = genererValeur({ type: "code", prefixe: "CAI-" }, new Date(instant));
    const b = genererValeur({ type: "code", prefixe: "CAI-" }, new Date(instant));
    expect(a).toBe(b);
  });

  it("prépare une nouvelle fiche avec codes, dates, premières options et calculs", () => {
    const abonnements = moduleParId("module1");
    if (!abonnements) throw new Error("module1 absent");
    expect(valeursNouvelles(abonnements, instant)).toEqual({
      code_abonne: `ABO-2026-${quatreDerniers}`,
      date_debut: "20/11/2026",
      formule_gym: "Mensuel Muscu + Cardio",
      date_echeance: "20/11/2026",
      reste_a_payer: 0,
      statut: "Actif à jour",
    });
  });
});
