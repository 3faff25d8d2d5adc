import { describe, expect, it } from "vitest";
import { moduleParId, type DefinitionModule, type ValeursEnregistrement } from "../../data";
import { TOUS, aPositions, filtrer, listeVisible, prechaufferTextes, preparerListe, type CriteresListe } from "./listeVisible";
import { triApresClic } from "./tri";

function module(id: string): DefinitionModule {
  const m = moduleParId(id);
  if (!m) throw new Error(id);
  return m;
}

const ABONNEMENTS = module("module1");
const MACHINES = module("module4");

// modifie_le decides the base order (newest first): a, b, c, d, e.
const abonnes: ValeursEnregistrement[] = [
  { id: "c", nom_client: "Élodie Mbemba", date_echeance: "31/12/2025", montant_attendu: 15000, statut: "Expiré", modifie_le: "2026-03-01T00:00:00.000Z" },
  { id: "a", nom_client: "Jean Okemba", date_echeance: "31/12/2026", montant_attendu: 9000, statut: "Actif à jour", modifie_le: "2026-05-01T00:00:00.000Z" },
  { id: "e", nom_client: "zoé", date_echeance: "", montant_attendu: "", statut: "Actif à jour", modifie_le: "2026-01-01T00:00:00.000Z" },
  { id: "b", nom_client: "Awa Ngoma", date_echeance: "09/12/2026", montant_attendu: "15 000", statut: "Suspendu", modifie_le: "2026-04-01T00:00:00.000Z" },
  { id: "d", nom_client: "eric", date_echeance: "31/12/2026", montant_attendu: 9000, statut: "Actif à jour", modifie_le: "2026-02-01T00:00:00.000Z" },
];
const liste = preparerListe(abonnes);
const ids = (enregistrements: readonly ValeursEnregistrement[]) => enregistrements.map((e) => e["id"]);
const criteres = (partiel: Partial<CriteresListe>): CriteresListe => ({
  recherche: "",
  filtre: TOUS,
  tri: { colonne: null, sens: "desc" },
  ...partiel,
});

describe("liste visible", () => {
  it("garde l'ordre de base, dernière modification d'abord, sans critère", () => {
    expect(ids(listeVisible(ABONNEMENTS, liste, criteres({})))).toEqual(["a", "b", "c", "d", "e"]);
  });

  it.each([
    ["operationnel", ["m1"]],
    ["  100 % OPÉRATIONNEL ", ["m1"]],
    ["uuid-machine-2", ["m2"]],
    ["graissage", ["m2"]],
    ["2026-06", ["m1"]],
    ["true", ["m2"]],
    ["absent de partout", []],
  ])("la recherche %j ignore accents et casse et couvre les métadonnées", (recherche, attendus) => {
    const machines = preparerListe([
      { id: "m1", statut: "100 % Opérationnel", modifie_le: "2026-06-02T10:00:00.000Z" },
      { id: "uuid-machine-2", statut: "Graissage / Câble à tendre", est_exemple: true, modifie_le: "2026-01-02T10:00:00.000Z" },
    ]);
    const trouves = ids(listeVisible(MACHINES, machines, criteres({ recherche })));
    expect(trouves).toEqual(attendus.map((id) => (id === "m2" ? "uuid-machine-2" : id)));
  });

  it("filtre par statut à l'égalité exacte, puis cherche dans le reste", () => {
    expect(ids(listeVisible(ABONNEMENTS, liste, criteres({ filtre: "Actif à jour" })))).toEqual(["a", "d", "e"]);
    expect(ids(listeVisible(ABONNEMENTS, liste, criteres({ filtre: "Actif à jour", recherche: "ERIC" })))).toEqual(["d"]);
    expect(ids(listeVisible(ABONNEMENTS, liste, criteres({ filtre: "Actif" })))).toEqual([]);
  });

  it.each([
    ["date_echeance", "asc", ["e", "c", "b", "a", "d"]],
    ["date_echeance", "desc", ["a", "d", "b", "c", "e"]],
    ["montant_attendu", "asc", ["e", "a", "d", "b", "c"]],
    ["montant_attendu", "desc", ["b", "c", "a", "d", "e"]],
    ["nom_client", "asc", ["b", "c", "d", "a", "e"]],
  ] as const)("trie par %s %s, les égalités gardant l'ordre de base", (colonne, sens, attendus) => {
    expect(ids(listeVisible(ABONNEMENTS, liste, criteres({ tri: { colonne, sens } })))).toEqual(attendus);
  });

  it("un clic sur l'en-tête trié inverse le sens, un autre en-tête part en croissant", () => {
    expect(triApresClic({ colonne: "nom_client", sens: "asc" }, "nom_client")).toEqual({ colonne: "nom_client", sens: "desc" });
    expect(triApresClic({ colonne: "nom_client", sens: "desc" }, "nom_client")).toEqual({ colonne: "nom_client", sens: "asc" });
    expect(triApresClic({ colonne: "nom_client", sens: "desc" }, "date_echeance")).toEqual({ colonne: "date_echeance", sens: "asc" });
    expect(triApresClic({ colonne: null, sens: "desc" }, "statut")).toEqual({ colonne: "statut", sens: "asc" });
  });

  it("une recherche qui s'allonge filtre les seuls survivants et trouve la même chose", () => {
    const grande = preparerListe(Array.from({ length: 300 }, (_, i) => ({ id: `r${i}`, nom: ["Espèces", "Espace", "Mobile"][i % 3], statut: i % 2 ? "Expiré" : "Actif à jour" })));
    const pas = ["e", "es", "esp", "espe", "espec", "especes", "espace", "x", ""];
    for (const filtre of [TOUS, "Expiré"]) {
      let precedent = filtrer(grande, filtre, "");
      for (const recherche of pas) {
        const incrementale = filtrer(grande, filtre, recherche, precedent);
        expect(aPositions(grande, incrementale)).toEqual(aPositions(grande, filtrer(grande, filtre, recherche)));
        precedent = incrementale;
      }
    }
    const especes = filtrer(grande, TOUS, "especes");
    expect(aPositions(grande, filtrer(grande, "Expiré", "especes", especes)).every((e) => e["statut"] === "Expiré")).toBe(true);
  });
});

describe("search texts computed ahead", () => {
  it("are the texts a load computes, given in slices, and never kept for a record that can still change", async () => {
    const figes = Array.from({ length: 1200 }, (_, i) => Object.freeze({ id: `f${i}`, nom_client: `Élodie ${i}`, modifie_le: "2026-01-01" }));
    let tranches = 0;
    await prechaufferTextes(figes, async () => {
      tranches += 1;
    });
    expect(tranches).toBe(3);
    expect(preparerListe(figes).textes).toEqual(preparerListe(figes.map((e) => ({ ...e }))).textes);

    const libre: Record<string, unknown> = { id: "l1", nom_client: "Avant", modifie_le: "2026-01-01" };
    await prechaufferTextes([libre], async () => undefined);
    libre["nom_client"] = "Après";
    expect(preparerListe([libre]).textes).toEqual(["l1 apres 2026-01-01"]);
  });
});
