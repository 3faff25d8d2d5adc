import { describe, expect, it } from "vitest";
import { appliquerCalculs, moduleParId, type DefinitionModule, type ValeursEnregistrement } from "../../data";
import { cartesIndicateurs, ligneComptage } from "./indicateurs";

function module(id: string): DefinitionModule {
  const m = moduleParId(id);
  if (!m) throw new Error(id);
  return m;
}

const ABONNEMENTS = module("module1");
const CAISSE = module("module5");
const exemples = (m: DefinitionModule) => m.exemples.map((e, i) => ({ ...appliquerCalculs(m, e), id: `ex-${m.id}-${i + 1}`, est_exemple: true }));
const valeurs = (cartes: { libelle: string; valeur: string }[]) => Object.fromEntries(cartes.map((c) => [c.libelle, c.valeur]));

describe("cartes d'indicateurs", () => {
  const notes = (cartes: { libelle: string; note?: string }[]) => Object.fromEntries(cartes.map((c) => [c.libelle, c.note]));

  it("comptent les exemples quand ils sont seuls, en le disant", () => {
    const cartes = cartesIndicateurs(ABONNEMENTS, exemples(ABONNEMENTS), "FCFA");
    expect(valeurs(cartes)).toEqual({
      "Total encaissé": "65\u00A0000 FCFA",
      "Reste à recouvrer": "2\u00A0000 FCFA",
      "Abonnements (Actif à jour)": "2",
      "Total abonnements": "3",
    });
    expect(notes(cartes)["Total abonnements"]).toBe("dont 3 exemples");
  });

  it("comptent comme la liste quand des fiches réelles s'y ajoutent, la part des exemples à part", () => {
    const reels = [1, 2, 3, 4].map((i) =>
      appliquerCalculs(ABONNEMENTS, { id: `r${i}`, montant_attendu: 20000, montant_verse: 5000, statut: "Expiré", est_exemple: false }),
    );
    const visibles = [...exemples(ABONNEMENTS), ...reels];
    const cartes = cartesIndicateurs(ABONNEMENTS, visibles, "CDF");
    expect(valeurs(cartes)).toEqual({
      "Total encaissé": "85\u00A0000 CDF",
      "Reste à recouvrer": "62\u00A0000 CDF",
      "Abonnements (Actif à jour)": "2",
      "Total abonnements": "7",
    });
    expect(notes(cartes)).toEqual({
      "Total encaissé": "dont 65\u00A0000 CDF d'exemples",
      "Reste à recouvrer": "dont 2\u00A0000 CDF d'exemples",
      "Abonnements (Actif à jour)": "dont 2 exemples",
      "Total abonnements": "dont 3 exemples",
    });
    expect(ligneComptage(visibles, true)).toBe("7 éléments dont 3 exemples");
  });

  it("sans exemple visible, ne portent aucune note", () => {
    const reel = appliquerCalculs(ABONNEMENTS, { id: "r", montant_attendu: 20000, montant_verse: 5000, statut: "Expiré" });
    expect(cartesIndicateurs(ABONNEMENTS, [reel], "FCFA").filter((c) => c.note !== undefined)).toEqual([]);
  });

  it("montrent une somme illisible comme 0 et un solde négatif avec son signe", () => {
    expect(valeurs(cartesIndicateurs(CAISSE, exemples(CAISSE), "FCFA"))["Solde net"]).toBe("-500 FCFA");
    const illisible: ValeursEnregistrement = { id: "x", type_mouvement: "Entrée (Recette salle)", montant_mvt: "douze", statut: "Encaissée" };
    expect(valeurs(cartesIndicateurs(CAISSE, [illisible], "FCFA"))).toMatchObject({ "Total entrées": "0 FCFA", "Caisse Gym (Encaissée)": "1" });
  });

  it("sur une liste vide, donnent zéro partout", () => {
    expect(cartesIndicateurs(ABONNEMENTS, [], "FCFA").map((c) => c.valeur)).toEqual(["0 FCFA", "0 FCFA", "0", "0"]);
  });
});

describe("ligne de comptage", () => {
  const reel = { id: "r", est_exemple: false };
  const exemple = { id: "ex-module1-1", est_exemple: true };
  it.each([
    [[], true, "0 élément"],
    [[reel], true, "1 élément"],
    [[reel, exemple], true, "2 éléments dont 1 exemple"],
    [[exemple, exemple, exemple], true, "3 éléments dont 3 exemples"],
    [[exemple], false, "1 élément dont 1 exemple · Lecture seule"],
    [[], false, "0 élément · Lecture seule"],
  ])("%j, écriture %s : %s", (visibles, peutEcrire, attendu) => {
    expect(ligneComptage(visibles, peutEcrire)).toBe(attendu);
  });
});
