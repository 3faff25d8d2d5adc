import { describe, expect, it } from "vitest";
import { appliquerCalculs, CATALOGUE, libelleEnregistrement, moduleParId, type DefinitionModule } from "../../data";
import { resumeLigne, type FaitLigne } from "./resumeLigne";

const NB = "\u00A0";

function module(id: string): DefinitionModule {
  const m = moduleParId(id);
  if (!m) throw new Error(id);
  return m;
}

const lu = (f: FaitLigne) => (f.genre === "mouvement" ? `${f.texte} [${f.sens}]` : f.genre === "statut" ? `[${f.texte}]` : f.texte);

describe("ligne étroite d'un enregistrement", () => {
  it.each([
    ["module1", 1, "Mme Grâce Nkounkou", [`Fin 09/12/2026`, `Reste 2${NB}000 FCFA`, "[Versé]"], "FIT-ABO-002"],
    ["module2", 0, "Zumba & Afro-Cardio", ["29/11/2026", "17h30 - 18h30", "Coach Rodrigue Ngoma"], "CRS-FIT-01"],
    ["module3", 0, "M. Arsène Mabiala", expect.arrayContaining(["[En progression]"]), expect.any(String)],
    ["module4", 0, expect.any(String), expect.arrayContaining([expect.stringMatching(/^\[/)]), expect.any(String)],
    ["module5", 0, "9 passages hors abonnement (1 500 FCFA)", [`+13${NB}500 FCFA [entree]`, "Entrée", "30/11/2026"], "TIC-FIT-01"],
    ["module5", 2, "Prestation hebdomadaire Coach Rodrigue", [`−25${NB}000 FCFA [sortie]`, "Sortie", "01/12/2026"], "TIC-FIT-03"],
  ])("%s, exemple %i : le nom, puis les faits clés, le code à part", (id, n, etiquette, faits, code) => {
    const m = module(id);
    const exemple = appliquerCalculs(m, m.exemples[n]!);
    const resume = resumeLigne(m, exemple, "FCFA");
    expect(resume.etiquette).toEqual(etiquette);
    expect(resume.faits.map(lu)).toEqual(faits);
    expect(resume.code).toEqual(code);
  });

  it("caisse : une opération annulée montre son montant sans signe ni couleur d'entrée ou de sortie", () => {
    const m = module("module5");
    const annulee = appliquerCalculs(m, { ...m.exemples[0]!, statut: "Annulée" });
    expect(resumeLigne(m, annulee, "FCFA").faits.map(lu)[0]).toBe(`13${NB}500 FCFA [annule]`);
  });

  it("machines : le nom de l'appareil et son statut, jamais le seul code", () => {
    const m = module("module4");
    for (const exemple of m.exemples) {
      const resume = resumeLigne(m, exemple, "FCFA");
      expect(resume.etiquette).toBe(exemple["nom_equipement"]);
      expect(resume.faits[0]).toMatchObject({ genre: "statut", complet: exemple["statut"] });
    }
  });

  it("un fait vide est omis plutôt que montré vide", () => {
    const m = module("module2");
    const resume = resumeLigne(m, { discipline_sport: "Boxe Fitness / Cardio", coach_nom: "  " }, "FCFA");
    expect(resume.faits).toEqual([]);
  });
});

describe("nom d'un enregistrement", () => {
  it.each(CATALOGUE.map((m) => [m.id, m] as const))("%s nomme ses exemples par leur champ de nom", (_id, m) => {
    const etiquette = m.resume?.etiquette;
    expect(etiquette).toBeDefined();
    for (const [i, exemple] of m.exemples.entries()) {
      expect(libelleEnregistrement(m, { ...exemple, id: `ex-${m.id}-${i + 1}` })).toBe(exemple[etiquette!]);
    }
  });

  it.each([
    ["sans nom, le code", { code_abonne: "ABO-2026-0001", id: "1186a34d" }, "ABO-2026-0001"],
    ["sans nom ni code, l'identifiant", { nom_client: " ", id: "1186a34d" }, "1186a34d"],
  ])("%s", (_cas, valeurs, attendu) => {
    expect(libelleEnregistrement(module("module1"), valeurs)).toBe(attendu);
  });
});
