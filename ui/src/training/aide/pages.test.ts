import { describe, expect, it } from "vitest";
import { CATALOGUE, PROFIL_STRUCTURE_DEFAUT, type DefinitionChamp, type DefinitionModule } from "../../data";
import { contenuGuide, NOM_FICHIER_GUIDE } from "./guide";
import { boutonsPages, CARTES_PRISE_EN_MAIN, pageModule, texteDe } from "./pages";

const CAISSE = CATALOGUE[4] as DefinitionModule;
const champ = (libelle: string, obligatoire: boolean): DefinitionChamp => ({ cle: libelle, libelle, type: "texte", obligatoire, court: false });
const SANS_OBLIGATOIRE: DefinitionModule = {
  ...CAISSE,
  nom: "Atelier",
  nomCourt: "",
  objetCentral: "Séance",
  champs: ["A", "B", "C", "D", "E", "F", "G"].map((l) => champ(l, false)),
  documents: [],
};

describe("help pages from the catalogue", () => {
  it("a module's page: object, first document, mandatory fields in bold, the four steps", () => {
    const page = pageModule(CAISSE);
    expect(page.titre).toBe(`Module : ${CAISSE.nom}`);
    expect(page.objet).toEqual([
      { texte: "Objet géré : " },
      { texte: "Opération de caisse", gras: true },
      { texte: " · Document associé : " },
      { texte: "Rapport journalier de caisse de la salle de sport A4", gras: true },
      { texte: "." },
    ]);
    expect(page.etapes.map(texteDe)).toEqual([
      "Touchez le bouton carré « + » en haut à droite de la liste pour ouvrir le formulaire de création.",
      "Renseignez les champs obligatoires : N° reçu / ticket, Date opération, Sens, Rubrique, Client / Tiers, Montant opération, Mode, Statut.",
      "Ouvrez n'importe quelle ligne pour consulter la fiche complète, modifier, partager sur WhatsApp, afficher Aperçu & PDF A4 ou Imprimer.",
      "Utilisez Fiche vierge en tête de liste pour imprimer un relevé papier à remplir sur le terrain puis reporter sans doublon, ou CSV pour exporter / importer vos tableaux.",
    ]);
    expect(page.etapes[2]?.filter((m) => m.gras).map((m) => m.texte)).toEqual(["Aperçu & PDF A4", "Imprimer"]);
    expect(page.bouton).toBe(`Ouvrir ${CAISSE.nom}`);
  });

  it("a module without mandatory fields nor documents: its first four fields and « Document A4 »", () => {
    const page = pageModule(SANS_OBLIGATOIRE);
    expect(page.etapes[1]).toEqual([{ texte: "Renseignez les champs obligatoires : " }, { texte: "A, B, C, D", gras: true }, { texte: "." }]);
    expect(texteDe(page.objet)).toBe("Objet géré : Séance · Document associé : Document A4.");
  });

  it("page buttons: getting started, then each module by short name, else name", () => {
    expect(boutonsPages([CAISSE, SANS_OBLIGATOIRE])).toEqual([
      { id: "demarrage", libelle: "Prise en main" },
      { id: CAISSE.id, libelle: "Caisse Gym", icone: "banque" },
      { id: CAISSE.id, libelle: "Atelier", icone: "banque" },
    ]);
  });

  it("getting started: three cards, the second leading to the updates", () => {
    expect(CARTES_PRISE_EN_MAIN.map((c) => [c.titre, c.versMisesAJour])).toEqual([
      ["Travail 100 % hors ligne et données locales", false],
      ["Mises à jour ponctuelles et journal des nouveautés", true],
      ["Sauvegardes chiffrées et sécurité", false],
    ]);
    expect(CARTES_PRISE_EN_MAIN[1]?.paragraphes[0]?.filter((m) => m.gras).map((m) => m.texte)).toEqual(["Mises à jour & Nouveautés", "Vérifier les mises à jour"]);
  });
});

describe("the help guide", () => {
  const guide = contenuGuide({ modules: [CAISSE, SANS_OBLIGATOIRE], structure: PROFIL_STRUCTURE_DEFAUT, aujourdhui: "14/12/2026" }, "landscape");

  it("heads the document and numbers the three first sections", () => {
    expect(guide).toMatchObject({
      titre: "Guide d'utilisation hors ligne — KELDRA Gymora",
      sousTitre: "Manuel pratique pas-à-pas · Version 2.1.0",
      reference: "AIDE-FIT",
      dateDocument: "14/12/2026",
      entetes: [],
      signable: false,
      orientation: "landscape",
    });
    expect(NOM_FICHIER_GUIDE).toBe("Guide-Aide-fit.pdf");
    expect(guide.sections?.map((s) => [s.titre.slice(0, 3), s.encadre])).toEqual([
      ["1. ", "simple"],
      ["2. ", "simple"],
      ["3. ", "simple"],
      ["Mod", undefined],
      ["Mod", undefined],
    ]);
  });

  it.each([
    [3, `Module : ${CAISSE.nom} (Opération de caisse)`, "Document officiel associé : Rapport journalier de caisse de la salle de sport A4.", "Champs principaux : N° reçu / ticket, Date opération, Sens, Rubrique, Client / Tiers, Montant opération."],
    [4, "Module : Atelier (Séance)", "Document officiel associé : Pièce A4.", "Champs principaux : A, B, C, D, E, F."],
  ])("module section %d", (index, titre, document, champs) => {
    const section = guide.sections?.[index];
    expect(section?.titre).toBe(titre);
    expect(section?.paragraphes).toEqual([document, champs]);
    expect(section?.points).toHaveLength(3);
  });
});
