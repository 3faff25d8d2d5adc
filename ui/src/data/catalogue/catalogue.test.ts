import { describe, expect, it } from "vitest";
import { formatMontant } from "../formats/argent";
import { validerDate } from "../formats/dates";
import { appliquerCalculs } from "./calculs";
import { CATALOGUE, TABLES_MODULES, moduleParId, moduleParTable } from "./catalogue";
import { estChampMontant } from "./montants";
import type { DefinitionModule, ValeursEnregistrement } from "./types";

function module(id: string): DefinitionModule {
  const trouve = moduleParId(id);
  if (!trouve) throw new Error(`module ${id} absent`);
  return trouve;
}

function indicateurs(m: DefinitionModule, enregistrements: readonly ValeursEnregistrement[]): Record<string, number> {
  return Object.fromEntries(m.indicateurs.map((i) => [i.libelle, i.formule(enregistrements)]));
}

const exemplesCalcules = (m: DefinitionModule) => m.exemples.map((e) => appliquerCalculs(m, e));

describe("structure du catalogue", () => {
  it("range les cinq modules dans l'ordre, avec leurs tables", () => {
    expect(CATALOGUE.map((m) => m.id)).toEqual(["module1", "module2", "module3", "module4", "module5"]);
    expect(TABLES_MODULES).toEqual([
      "abonnes_salle_fitness",
      "cours_collectifs_fitness",
      "programmes_entrainement_clients",
      "equipements_salle_fitness",
      "caisse_salle_fitness",
    ]);
    expect(moduleParTable("caisse_salle_fitness")?.id).toBe("module5");
    expect(moduleParTable("journal")).toBeUndefined();
  });

  it.each(CATALOGUE.map((m) => [m.id, m] as const))("%s est cohérent avec lui-même", (_id, m) => {
    const cles = m.champs.map((c) => c.cle);
    expect(new Set(cles).size).toBe(cles.length);
    expect(m.colonnes).toHaveLength(6);
    for (const colonne of m.colonnes) expect(cles).toContain(colonne);
    expect(cles).toContain(m.triDefaut.colonne);
    expect(m.champs.filter((c) => c.type === "statut").map((c) => c.cle)).toEqual(["statut"]);
    expect(m.champs.filter((c) => c.type === "textarea").map((c) => c.cle)).toEqual(["observations"]);
    for (const champ of m.champs) {
      if (champ.type === "select" || champ.type === "statut") expect(champ.options?.length).toBeGreaterThan(1);
      if (champ.type === "calcule") expect(champ.calcule).toBeTypeOf("function");
    }
    expect(m.documents).toHaveLength(1);
    expect(m.exemples).toHaveLength(3);
  });

  it.each(CATALOGUE.map((m) => [m.id, m] as const))("les exemples de %s respectent les champs", (_id, m) => {
    for (const exemple of m.exemples) {
      for (const champ of m.champs) {
        const valeur = exemple[champ.cle];
        if (champ.type === "calcule") expect(valeur).toBeUndefined();
        else if (champ.obligatoire) expect(valeur, champ.cle).not.toBeUndefined();
        if (champ.options) expect(champ.options, champ.cle).toContain(valeur);
        if (champ.type === "date") expect(validerDate(String(valeur)).ok, champ.cle).toBe(true);
        if (champ.type === "montant" || champ.type === "entier") expect(valeur, champ.cle).toBeTypeOf("number");
      }
    }
  });
});

describe("règle des champs montants", () => {
  it("désigne exactement les cinq montants du catalogue", () => {
    const montants = CATALOGUE.flatMap((m) => m.champs.filter(estChampMontant).map((c) => c.cle));
    expect(montants).toEqual(["montant_attendu", "montant_verse", "reste_a_payer", "cout_maintenance", "montant_mvt"]);
  });

  it.each([
    [{ cle: "prix", type: "montant" }, true],
    [{ cle: "quantite", type: "montant" }, true],
    [{ cle: "Total_General", type: "calcule" }, true],
    [{ cle: "solde_du", type: "entier" }, true],
    [{ cle: "nb_total", type: "calcule" }, false],
    [{ cle: "taux_remise", type: "calcule" }, false],
    [{ cle: "cout_par_mois", type: "entier" }, false],
    [{ cle: "duree_minutes", type: "entier" }, false],
    [{ cle: "montant_note", type: "texte" }, false],
    [{ cle: "prix", type: "texte" }, false],
  ] as const)("%j → %s", (champ, attendu) => {
    expect(estChampMontant(champ)).toBe(attendu);
  });
});

describe("champs calculés", () => {
  const abonnements = module("module1");
  it.each<[ValeursEnregistrement, number]>([
    [{ montant_attendu: 12000, montant_verse: 10000 }, 2000],
    [{ montant_attendu: 10000, montant_verse: 15000 }, -5000],
    [{ montant_attendu: "15 000", montant_verse: "5000" }, 10000],
    [{ montant_attendu: 8000 }, 8000],
    [{ montant_attendu: "beaucoup", montant_verse: 3000 }, 0],
    [{}, 0],
  ])("reste à solder de %j = %d", (valeurs, reste) => {
    expect(appliquerCalculs(abonnements, valeurs)["reste_a_payer"]).toBe(reste);
  });

  it("donne 0, 2000 et 0 aux exemples", () => {
    expect(exemplesCalcules(abonnements).map((e) => e["reste_a_payer"])).toEqual([0, 2000, 0]);
  });
});

describe("indicateurs", () => {
  it.each([
    ["module1", { "Total encaissé": 65000, "Reste à recouvrer": 2000, "Abonnements (Actif à jour)": 2, "Total abonnements": 3 }],
    ["module2", { "Cours collectifs (Assuré)": 1, "Total cours collectifs": 3 }],
    ["module3", { "Programmes (En progression)": 2, "Total programmes": 3 }],
    ["module4", { "Total coût entretien": 25000, "Machines (100 % Opérationnel)": 2, "Total machines": 3 }],
    ["module5", { "Total entrées": 24500, "Total sorties": 25000, "Solde net": -500, "Caisse Gym (Encaissée)": 2 }],
  ])("sur les exemples de %s", (id, attendu) => {
    const m = module(id);
    expect(indicateurs(m, exemplesCalcules(m))).toEqual(attendu);
  });

  it("compte un trop-perçu hors du reste à recouvrer", () => {
    const abonnements = module("module1");
    const fiches = [
      { montant_attendu: 15000, montant_verse: 20000, statut: "Actif à jour" },
      { montant_attendu: 12000, montant_verse: 10000, statut: "Acompte versé" },
    ].map((valeurs) => appliquerCalculs(abonnements, valeurs));
    expect(indicateurs(abonnements, fiches)["Reste à recouvrer"]).toBe(2000);
  });

  it("laisse les opérations annulées hors des sommes de caisse", () => {
    const caisse = module("module5");
    const operations = [
      { type_mouvement: "Entrée (Recette salle)", montant_mvt: 5000, statut: "Encaissée" },
      { type_mouvement: "Entrée (Recette salle)", montant_mvt: 9000, statut: "Annulée" },
      { type_mouvement: "Sortie (Charge / Coach)", montant_mvt: 2000, statut: "Annulée" },
      { type_mouvement: "Sortie (Charge / Coach)", montant_mvt: "1 500", statut: "Réglée" },
      { type_mouvement: "ENTRÉE", montant_mvt: "", statut: "encaissée" },
    ];
    expect(indicateurs(caisse, operations)).toEqual({
      "Total entrées": 5000,
      "Total sorties": 1500,
      "Solde net": 3500,
      "Caisse Gym (Encaissée)": 1,
    });
  });

  it("rend une somme invalide par une valeur illisible, affichée 0", () => {
    const caisse = module("module5");
    const valeurs = indicateurs(caisse, [
      { type_mouvement: "Entrée (Recette salle)", montant_mvt: 5000, statut: "Encaissée" },
      { type_mouvement: "Entrée (Recette salle)", montant_mvt: "cinq mille", statut: "Encaissée" },
    ]);
    expect(valeurs["Total entrées"]).toBeNaN();
    expect(formatMontant(valeurs["Total entrées"])).toBe("0 FCFA");
    expect(valeurs["Caisse Gym (Encaissée)"]).toBe(2);
  });

  it("compte les listes vides à 0", () => {
    for (const m of CATALOGUE) {
      for (const valeur of Object.values(indicateurs(m, []))) expect(valeur).toBe(0);
    }
  });
});

describe("exemples", () => {
  const [abonnements, cours, programmes, , caisse] = CATALOGUE as [
    DefinitionModule, DefinitionModule, DefinitionModule, DefinitionModule, DefinitionModule,
  ];

  it("retrouve les mêmes adhérents et coachs d'un module à l'autre", () => {
    const adherents = abonnements.exemples.map((e) => e["nom_client"]);
    expect(programmes.exemples.map((e) => e["adherent_nom"])).toEqual(adherents);
    const [coachA, coachB] = [cours.exemples[0]?.["coach_nom"], cours.exemples[1]?.["coach_nom"]];
    expect(coachA).not.toBe(coachB);
    expect(cours.exemples.map((e) => e["coach_nom"])).toEqual([coachA, coachB, coachA]);
    expect(programmes.exemples.map((e) => e["coach_suivi"])).toEqual([coachB, coachA, coachB]);
    const prenomA = String(coachA).split(" ")[1];
    expect(caisse.exemples[2]?.["client_ou_tiers"]).toBe(`Prestation hebdomadaire Coach ${prenomA}`);
  });

  it("donne des noms de personnes et des numéros du Congo plausibles", () => {
    for (const e of abonnements.exemples) {
      expect(String(e["nom_client"])).toMatch(/^(M\.|Mme) \S+ \S+$/);
      expect(String(e["telephone_client"])).toMatch(/^\+242 0[4-6]( \d{3})( \d{2}){2}$/);
    }
    for (const e of cours.exemples) expect(String(e["coach_nom"])).toMatch(/^Coach \S+ \S+$/);
    expect(new Set(abonnements.exemples.map((e) => e["telephone_client"])).size).toBe(3);
  });
});
