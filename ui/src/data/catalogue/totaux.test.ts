import { describe, expect, it } from "vitest";
import { moduleParId } from "./catalogue";
import { evaluerIndicateur, libelleLigneTotal, lignesTotaux, mentionExemples, type LigneTotal } from "./totaux";
import type { DefinitionModule, ValeursEnregistrement } from "./types";

function module(id: string): DefinitionModule {
  const m = moduleParId(id);
  if (!m) throw new Error(id);
  return m;
}

const CAISSE = module("module5");
const ABONNEMENTS = module("module1");

const entree = (montant: unknown, exemple = false): ValeursEnregistrement => ({
  type_mouvement: "Entrée (Recette salle)",
  montant_mvt: montant,
  ...(exemple ? { est_exemple: true } : {}),
});
const sortie = (montant: unknown, exemple = false): ValeursEnregistrement => ({
  type_mouvement: "Sortie (Charge / Coach)",
  montant_mvt: montant,
  ...(exemple ? { est_exemple: true } : {}),
});

const lu = (lignes: readonly LigneTotal[]) => lignes.map((l) => [libelleLigneTotal(l), l.sommes["montant_mvt"]]);

describe("totaux d'une caisse : entrées moins sorties", () => {
  it.each<[string, ValeursEnregistrement[], (string | number | undefined)[][]]>([
    ["entries only", [entree(13500), entree("11 000")], [["Entrées (2)", 24500], ["Sorties (0)", 0], ["Total (2)", 24500]]],
    ["an exit is subtracted", [entree(13500), entree(11000), sortie(25000)], [["Entrées (2)", 24500], ["Sorties (1)", -25000], ["Total (3)", -500]]],
    [
      "the samples among them told apart",
      [entree(13500, true), entree(11000, true), sortie(25000, true), entree(40000)],
      [["Entrées (3)", 64500], ["Sorties (1)", -25000], ["Total (4)", 39500], ["dont 3 exemples", -500]],
    ],
    ["an unreadable amount left out", [entree("n/a"), sortie("2 500,5")], [["Entrées (1)", 0], ["Sorties (1)", -2500.5], ["Total (2)", -2500.5]]],
    ["nothing listed", [], [["Entrées (0)", 0], ["Sorties (0)", 0], ["Total (0)", 0]]],
  ])("%s", (_cas, enregistrements, attendu) => {
    expect(lu(lignesTotaux(CAISSE, ["montant_mvt"], enregistrements))).toEqual(attendu);
  });
});

describe("totaux d'un registre sans sens", () => {
  it("counts every listed record, samples included, and their share apart", () => {
    const visibles = [
      ...ABONNEMENTS.exemples.map((e) => ({ ...e, est_exemple: true })),
      { montant_attendu: 20000 },
      { montant_attendu: "5 000" },
    ];
    const lignes = lignesTotaux(ABONNEMENTS, ["montant_attendu"], visibles);
    expect(lignes.map((l) => [libelleLigneTotal(l), l.sommes["montant_attendu"]])).toEqual([
      ["Total (5)", 92000],
      ["dont 3 exemples", 67000],
    ]);
  });
});

describe("mention des exemples", () => {
  it.each([
    [0, ""],
    [1, "dont 1 exemple"],
    [3, "dont 3 exemples"],
  ])("%i → %j", (n, attendu) => {
    expect(mentionExemples(n)).toBe(attendu);
  });
});

describe("indicateur avec sa part d'exemples", () => {
  const indicateur = (libelle: string) => {
    const trouve = ABONNEMENTS.indicateurs.find((i) => i.libelle === libelle);
    if (!trouve) throw new Error(libelle);
    return trouve;
  };
  const exemples = ABONNEMENTS.exemples.map((e) => ({ ...e, est_exemple: true }));

  it("counts the samples in and tells their share", () => {
    expect(evaluerIndicateur(indicateur("Total abonnements"), [...exemples, {}, {}, {}, {}])).toEqual({ valeur: 7, partExemples: 3 });
  });

  it("says nothing of samples when there are none or they weigh nothing", () => {
    expect(evaluerIndicateur(indicateur("Total abonnements"), [{}, {}])).toEqual({ valeur: 2 });
    const suspendu = { statut: "Suspendu", est_exemple: true };
    expect(evaluerIndicateur(indicateur("Abonnements (Actif à jour)"), [suspendu, { statut: "Actif à jour" }])).toEqual({ valeur: 1 });
  });
});

describe("une opération annulée", () => {
  const annulee = (e: ValeursEnregistrement): ValeursEnregistrement => ({ ...e, statut: "Annulée" });
  const operations = [entree(13500), annulee(entree(40000)), sortie(2500), annulee(sortie(1000))];
  const carte = (libelle: string) => {
    const trouve = CAISSE.indicateurs.find((i) => i.libelle === libelle);
    if (!trouve) throw new Error(libelle);
    return evaluerIndicateur(trouve, operations).valeur;
  };

  it("is left out of the totals rows and the cards alike, and told apart in the rows", () => {
    expect(lu(lignesTotaux(CAISSE, ["montant_mvt"], operations))).toEqual([
      ["Entrées (1)", 13500],
      ["Sorties (1)", -2500],
      ["Total (2)", 11000],
      ["2 annulées hors totaux", undefined],
    ]);
    expect([carte("Total entrées"), carte("Total sorties"), carte("Solde net")]).toEqual([13500, 2500, 11000]);
  });

  it("still counts in the figures that are not money", () => {
    const encaissees = [{ statut: "Encaissée" }, annulee({})];
    expect(evaluerIndicateur({ libelle: "Opérations", estMontant: false, formule: (e) => e.length }, encaissees)).toEqual({ valeur: 2 });
  });
});
