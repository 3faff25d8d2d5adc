import { describe, expect, it } from "vitest";
import {
  PROFIL_STRUCTURE_DEFAUT,
  formatMontant,
  moduleParId,
  type DefinitionChamp,
  type DefinitionModule,
  type ValeursEnregistrement,
} from "../../data";
import { composerDocument, type DemandeComposition } from "./composition";
import { filigrane } from "./entrainement";
import { definirCellule, definirColonne, definirDensite, reglagesParDefaut } from "./reglagesTableau";

const abonnements = moduleParId("module1") as DefinitionModule;
const caisse = moduleParId("module5") as DefinitionModule;

function champ(cle: string, type: DefinitionChamp["type"], libelle = cle): DefinitionChamp {
  return { cle, libelle, type, obligatoire: false, court: false };
}

/** A receipt register: its table name makes every sheet a money document. */
const recus: DefinitionModule = {
  ...abonnements,
  id: "module9",
  table: "recus_divers",
  objetCentral: "Pièce",
  champs: [
    champ("numero", "texte", "Numéro"),
    champ("frais_dossier", "montant", "Frais de dossier"),
    champ("montant_total", "montant", "Montant total"),
    champ("montant_verse", "montant", "Montant versé"),
    champ("commentaire", "texte", "Commentaire"),
  ],
  colonnes: ["numero", "montant_total"],
};

function composer(demande: Partial<DemandeComposition> & Pick<DemandeComposition, "cibles">) {
  return composerDocument({
    module: abonnements,
    structure: { ...PROFIL_STRUCTURE_DEFAUT },
    devise: "FCFA",
    titre: "Titre",
    orientation: "portrait",
    type: "fiche",
    date: "05/12/2026",
    ...demande,
  });
}

const abonne: ValeursEnregistrement = {
  id: "a1b2c3d4e5f6",
  code_abonne: "FIT-ABO-001",
  date_debut: "01/12/2026",
  nom_client: "Mme Okemba",
  telephone_client: "+242 06 000 00 00",
  formule_gym: "Mensuel Muscu + Cardio",
  date_echeance: "31/12/2026",
  montant_attendu: 15000,
  montant_verse: 12000,
  reste_a_payer: 3000,
  statut: "Acompte versé",
  observations: "Vestiaire 12",
};

describe("record sheet", () => {
  it("says on paper that a sample is one, and names no layout", () => {
    const sousTitre = (cible: ValeursEnregistrement, orientation: "portrait" | "landscape") =>
      composer({ cibles: [cible], orientation, titre: abonnements.objetCentral }).sousTitre;
    expect(sousTitre({ ...abonne, est_exemple: true }, "landscape")).toBe("Adhérents & Abonnements mensuels — Exemple pré-rempli, sans valeur officielle");
    expect(sousTitre(abonne, "landscape")).toBe("Adhérents & Abonnements mensuels — Document officiel");
  });

  it("lays out every field as a box with the sheet's header texts", () => {
    const contenu = composer({ cibles: [abonne], titre: abonnements.objetCentral });
    expect(contenu).toMatchObject({
      titre: "Abonnement client",
      sousTitre: "Adhérents & Abonnements mensuels — Document officiel",
      reference: "FIT-ABO-001",
      dateDocument: "05/12/2026",
      entetes: [],
      lignes: [],
      signable: true,
      orientation: "portrait",
    });
    expect(contenu.pairesFiche?.map((p) => p.libelle)).toHaveLength(abonnements.champs.length);
    expect(contenu.pairesFiche?.find((p) => p.valeur === formatMontant(12000))).toMatchObject({ estMontant: true, pleineLargeur: false });
    expect(contenu.pairesFiche?.find((p) => p.valeur === "Vestiaire 12")).toMatchObject({ estMontant: false, pleineLargeur: true });
    expect(contenu.mentionSommeEnLettres).toBeUndefined();
  });

  it.each([
    ["48 characters", 48, false],
    ["49 characters", 49, true],
  ])("a one-line value of %s", (_cas, longueur, pleineLargeur) => {
    const contenu = composer({ module: recus, cibles: [{ id: "r1", commentaire: "x".repeat(longueur) }] });
    expect(contenu.pairesFiche?.find((p) => p.libelle === "Commentaire")?.pleineLargeur).toBe(pleineLargeur);
  });

  it.each([
    ["montant_total 0 gives way to montant_verse", recus, { montant_total: 0, montant_verse: "15 000" }, "Quinze mille francs CFA"],
    ["no preferred amount: the first money field", recus, { montant_total: "", frais_dossier: 2500 }, "Deux mille cinq cents francs CFA"],
    ["a money document without any amount", recus, { montant_total: 0 }, undefined],
    ["the cash desk's operation", caisse, { montant_mvt: 13500 }, "Treize mille cinq cents francs CFA"],
    ["a document that is not about money", abonnements, { montant_verse: 15000 }, undefined],
  ])("amount in words: %s", (_cas, module, valeurs, attendu) => {
    const contenu = composer({ module, cibles: [{ id: "r1", ...valeurs }], titre: module.objetCentral });
    expect(contenu.mentionSommeEnLettres).toBe(attendu);
  });

  it("takes the start of the id as reference when the first list column is empty", () => {
    expect(composer({ cibles: [{ ...abonne, code_abonne: "  " }] }).reference).toBe("a1b2c3d4");
  });
});

describe("list document", () => {
  const quatreColonnes = { ...abonnements, colonnes: abonnements.colonnes.slice(0, 4) };

  it.each([
    ["landscape fills up to 9 columns, skipping the multi-line field", quatreColonnes, "landscape", [
      "code_abonne", "nom_client", "formule_gym", "date_echeance", "date_debut", "telephone_client",
      "montant_attendu", "montant_verse", "reste_a_payer",
    ]],
    ["portrait keeps the six list columns", abonnements, "portrait", abonnements.colonnes],
    ["portrait cuts to six", { ...abonnements, colonnes: [...abonnements.colonnes, "statut"] }, "portrait", abonnements.colonnes],
  ] as const)("%s", (_cas, module, orientation, colonnes) => {
    const contenu = composer({ module, orientation, type: "liste", cibles: [abonne, { ...abonne, id: "z" }] });
    const attendus = colonnes.map((cle) => module.champs.find((c) => c.cle === cle)?.libelle.slice(0, 3));
    expect(contenu.entetes.map((e) => e.slice(0, 3))).toEqual(attendus);
    expect(contenu.lignes[0]).toHaveLength(colonnes.length);
  });

  it("formats cells, sums money columns and resolves layouts from the module's settings", () => {
    let reglages = definirColonne(reglagesParDefaut(), "montant_mvt", { h: "center", pad: "compact" });
    reglages = definirCellule(reglages, "t2", "montant_mvt", { h: "left" });
    reglages = definirDensite(reglages, "confort");
    const entree = "Entrée (Recette salle)";
    const lignes = [
      { id: "t1", numero_ticket: "TIC-1", type_mouvement: entree, montant_mvt: 13500, statut: "Encaissée" },
      { id: "t2", numero_ticket: "TIC-2", type_mouvement: entree, montant_mvt: "illisible" },
      { id: "t3", numero_ticket: "TIC-3", type_mouvement: entree, montant_mvt: "11 000" },
    ];
    const contenu = composer({ module: caisse, type: "liste", cibles: lignes, reglages, titre: "État — Caisse" });
    const colonne = caisse.colonnes.indexOf("montant_mvt");
    expect(contenu.lignes.map((l) => l[colonne])).toEqual([formatMontant(13500), formatMontant(0), formatMontant(11000)]);
    expect(contenu.lignes[1]?.[caisse.colonnes.indexOf("statut")]).toBe("—");
    expect(contenu.lignesTotaux?.[2]).toEqual(["TOTAL (3)", "", "", "", formatMontant(24500), ""]);
    expect(contenu.alignements).toEqual(["center", "center", "left", "left", "center", "center"]);
    expect(contenu.alignementsEntetes?.[colonne]).toEqual({ h: "center", v: "middle", pad: "compact" });
    expect(contenu.alignementsCellules?.map((l) => l[colonne]?.h)).toEqual(["center", "left", "center"]);
    expect(contenu.alignementsCellules?.[0]?.[2]).toEqual({ h: "left", v: "middle", pad: "confort" });
    expect(contenu).toMatchObject({ densiteTableau: "confort", signable: true, titre: "État — Caisse" });
    expect(contenu.reference).toBeUndefined();
    expect(contenu.sousTitre).toBeUndefined();
  });

  it.each([
    ["a sheet asked for two records", "fiche", [abonne, { ...abonne, id: "b" }], undefined, true],
    ["a list of one record", "liste", [abonne], "FIT-ABO-001", true],
    ["an empty list", "liste", [], undefined, false],
  ] as const)("%s", (_cas, type, cibles, reference, avecTotaux) => {
    const contenu = composer({ type, cibles });
    expect(contenu.pairesFiche).toBeUndefined();
    expect(contenu.entetes).toHaveLength(6);
    expect(contenu.reference).toBe(reference);
    expect(contenu.lignesTotaux !== undefined).toBe(avecTotaux);
  });

  it("marks the samples on paper and counts them apart; a cash total subtracts the exits, shown apart", () => {
    const exemples = caisse.exemples.map((e, i) => ({ ...e, id: `ex-module5-${i + 1}`, est_exemple: true }));
    const reel = { id: "r1", numero_ticket: "CAI-2026-0001", type_mouvement: "Sortie (Charge / Coach)", montant_mvt: 4000 };
    const contenu = composer({ module: caisse, type: "liste", cibles: [...exemples, reel] });
    expect(contenu.lignes.map((l) => l[0])).toEqual(["EXEMPLE · TIC-FIT-01", "EXEMPLE · TIC-FIT-02", "EXEMPLE · TIC-FIT-03", "CAI-2026-0001"]);
    const colonne = caisse.colonnes.indexOf("montant_mvt");
    expect(contenu.lignesTotaux?.map((l) => [l[0], l[colonne]])).toEqual([
      ["ENTRÉES (2)", formatMontant(24500)],
      ["SORTIES (2)", formatMontant(-29000)],
      ["TOTAL (4)", formatMontant(-4500)],
      ["dont 3 exemples", formatMontant(-500)],
    ]);
  });

  it("shows a column that is not a field under its key with the raw value", () => {
    const module = { ...recus, colonnes: ["numero", "origine"] };
    const contenu = composer({ module, type: "liste", cibles: [{ id: "r1", numero: "N1", origine: 42 }, { id: "r2" }] });
    expect(contenu.entetes[1]).toBe("origine");
    expect(contenu.lignes).toEqual([["N1", "42"], ["—", ""]]);
    expect(contenu.lignesTotaux).toBeUndefined();
  });
});

describe("blank form", () => {
  it.each([
    ["portrait", 5, 12],
    ["landscape", 8, 10],
  ] as const)("%s: entry fields without computed ones, numbered rows", (orientation, champs, lignes) => {
    const contenu = composer({ type: "vierge", orientation, cibles: [abonne] });
    const saisis = abonnements.champs.filter((c) => c.type !== "calcule").slice(0, champs).map((c) => c.libelle);
    expect(contenu.entetes).toEqual(["Repère", ...saisis, "Reporté", "Réf. app"]);
    expect(contenu.lignes.map((l) => l[0])).toEqual(Array.from({ length: lignes }, (_, i) => String(i + 1)));
    expect(contenu.lignes[0]).toEqual(["1", ...saisis.map(() => ""), "[ ]", ""]);
    expect(contenu).toMatchObject({
      titre: "Fiche de saisie vierge — Adhérents & Abonnements mensuels",
      sousTitre: "Registre papier de terrain à reporter sans doublon dans l'application",
      signable: false,
      densiteTableau: "normal",
    });
    expect(contenu.alignements).toBeUndefined();
  });
});

describe("practice records", () => {
  const pratique = { ...abonne, id: "p1", est_formation: true };
  const reel = { ...abonne, est_formation: false };
  it.each<[string, Partial<DemandeComposition> & Pick<DemandeComposition, "cibles">, boolean]>([
    ["a sheet of a practice record", { cibles: [pratique] }, true],
    ["a list holding one practice record among real ones", { type: "liste", cibles: [reel, pratique] }, true],
    ["a sheet of a real record", { cibles: [reel] }, false],
    ["a list of real records", { type: "liste", cibles: [reel, abonne] }, false],
    ["a blank form", { type: "vierge", cibles: [] }, false],
  ])("%s", (_cas, demande, entrainement) => {
    const contenu = composer(demande);
    expect(filigrane(contenu)).toBe(entrainement ? "DOCUMENT D'ENTRAÎNEMENT — SANS VALEUR" : undefined);
    expect(contenu.entrainement === true).toBe(entrainement);
  });
});
