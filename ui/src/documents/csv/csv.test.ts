import { describe, expect, it } from "vitest";
import { aujourdhui, genererValeur, moduleParId, type DefinitionModule } from "../../data";
import { nomFichierCsv, texteCsv } from "./ecriture";
import { lireImportCsv, type Tranches } from "./importation";

const M1 = moduleParId("module1") as DefinitionModule;
const MAINTENANT = new Date(2026, 11, 1, 10, 30, 0, 0);
const CELLULES_AVANT_OBSERVATIONS = ";".repeat(M1.champs.length - 1);
const SANS_PAUSE: Tranches = { ceder: async () => {}, progression: () => {} };

/** The data line of a record holding only this observation, and what an import reads back from the whole file. */
async function allerRetour(observations: string) {
  const texte = texteCsv(M1, [{ observations }]);
  const lecture = await lireImportCsv(M1, texte, MAINTENANT, SANS_PAUSE);
  if (!lecture.ok) throw new Error(lecture.message);
  return { ligne: texte.split("\r\n")[1], relues: lecture.lignes.map((l) => l["observations"]) };
}

describe("CSV file of a list", () => {
  it("writes the BOM, every label, stored values bare and no line end after the last line", () => {
    const texte = texteCsv(M1, [
      { code_abonne: "ABO-2026-0001", nom_client: "Mme Nkounkou", montant_attendu: 15000, montant_verse: -500, reste_a_payer: 15500 },
    ]);
    expect(texte).toBe(
      "\uFEFFN° carte abonné;Date début;Nom de l'adhérent;Tél. WhatsApp;Formule choisie;Fin abonnement;Tarif formule;" +
        "Montant payé;Reste à solder;Statut;Créneau habituel & antécédents\r\n" +
        "ABO-2026-0001;;Mme Nkounkou;;;;15000;-500;15500;;",
    );
    expect(nomFichierCsv(M1, MAINTENANT)).toBe("module1-01-12-2026.csv");
  });

  it.each([
    ["a semicolon", "Casier n°12; vestiaire", '"Casier n°12; vestiaire"'],
    ["double quotes", 'Dit "OK" à 18h', '"Dit ""OK"" à 18h"'],
    ["a formula", "=SOMME(A1:A9)", "'=SOMME(A1:A9)"],
    ["a plus sign", "+242 06 000 00 00", "'+242 06 000 00 00"],
    ["a minus sign", "-3 kg en 5 semaines", "'-3 kg en 5 semaines"],
    ["an at sign", "@coach", "'@coach"],
    ["a tab", "\t=1+1", "'\t=1+1"],
    ["a carriage return", "\r=1+1", "\"'\r=1+1\""],
    ["a quote already before a formula", "'=déjà protégé", "''=déjà protégé"],
    ["an apostrophe in the text", "l'accueil", "l'accueil"],
    ["no-break spaces", "15\u00A0000 FCFA", "15\u00A0000 FCFA"],
  ])("a text with %s leaves as %j and comes back unchanged", async (_cas, valeur, cellule) => {
    const { ligne, relues } = await allerRetour(valeur);
    expect(ligne).toBe(CELLULES_AVANT_OBSERVATIONS + cellule);
    expect(relues).toEqual([valeur]);
  });

  it("cuts a record whose text holds a line break into two rows on import", async () => {
    const { ligne, relues } = await allerRetour("Lundi\nJeudi");
    expect(ligne).toBe(`${CELLULES_AVANT_OBSERVATIONS}"Lundi\nJeudi"`);
    expect(relues).toHaveLength(2);
  });
});

describe("CSV import into module 1", () => {
  const lire = async (texte: string) => {
    const lecture = await lireImportCsv(M1, texte, MAINTENANT, SANS_PAUSE);
    if (!lecture.ok) throw new Error(lecture.message);
    return lecture.lignes;
  };

  it("maps a comma file by keys, generates distinct codes and both dates, computes the balance", async () => {
    const lignes = await lire('nom_client,montant_verse\r\nMme A,"15\u00A0000"\nM. B,"15000,00"\n\nM. C,abc\nM. D,\n');
    const suffixe = Number(genererValeur({ type: "code", prefixe: "ABO-" }, MAINTENANT).slice(-4));
    expect(lignes.map((l) => l["code_abonne"])).toEqual([0, 1, 2, 3].map((k) => `ABO-2026-${String(suffixe + k).padStart(4, "0")}`));
    expect(lignes.map((l) => l["montant_verse"])).toEqual([15000, 15000, undefined, 0]);
    expect(lignes[0]).toEqual({
      est_exemple: false,
      code_abonne: expect.any(String),
      nom_client: "Mme A",
      montant_verse: 15000,
      reste_a_payer: 0,
      date_debut: aujourdhui(MAINTENANT),
      date_echeance: aujourdhui(MAINTENANT),
    });
  });

  it("maps labels in any case, recomputes the balance it is given and skips codes the file already holds", async () => {
    const suivant = genererValeur({ type: "code", prefixe: "ABO-" }, new Date(MAINTENANT.getTime() + 1));
    const lignes = await lire(
      `\uFEFFTARIF FORMULE;montant payé;Reste à solder;N° carte abonné;Colonne inconnue\r\n` +
        `12000;10000;999;;x\r\n1;0;0;${suivant}\r\n2;0;0;`,
    );
    expect(lignes.map((l) => [l["montant_attendu"], l["reste_a_payer"]])).toEqual([[12000, 2000], [1, 1], [2, 2]]);
    const codes = lignes.map((l) => l["code_abonne"]);
    expect(new Set(codes).size).toBe(3);
    expect(codes[1]).toBe(suivant);
    expect(lignes[0]).not.toHaveProperty("Colonne inconnue");
  });

  it("reads number cells as the form reads them, leaves the unreadable ones empty and gives their lines", async () => {
    const cas: [string, number | undefined][] = [
      ["15.000", 15000],
      ["1.500,50", 1500.5],
      ["15 000 FCFA", undefined],
      ["15\u00A0000,00", 15000],
      ["0x10", undefined],
      ["1e3", undefined],
      ["-2 500", -2500],
      ["", 0],
    ];
    const texte = `Nom de l'adhérent;Montant payé\r\n${cas.map(([cellule], rang) => `Adhérent ${rang};${cellule}`).join("\r\n")}`;
    const lecture = await lireImportCsv(M1, texte, MAINTENANT, SANS_PAUSE);
    if (!lecture.ok) throw new Error(lecture.message);
    expect(lecture.lignes.map((l) => l["montant_verse"])).toEqual(cas.map(([, attendu]) => attendu));
    expect(lecture.lignes.map((l) => "montant_verse" in l)).toEqual(cas.map(([, attendu]) => attendu !== undefined));
    expect(lecture.illisibles).toEqual([4, 6, 7]);
  });

  it("numbers lines as the file does, blank lines and a leading separator line included", async () => {
    const lecture = await lireImportCsv(M1, "sep=,\r\nnom_client,montant_verse\r\n\r\nMme A;B,dix\r\nM. C,5", MAINTENANT, SANS_PAUSE);
    if (!lecture.ok) throw new Error(lecture.message);
    expect(lecture.lignes.map((l) => l["nom_client"])).toEqual(["Mme A;B", "M. C"]);
    expect(lecture.numeros).toEqual([4, 5]);
    expect(lecture.illisibles).toEqual([4]);
  });

  it.each([
    ["a separator line before the labels", "sep=;\r\nNom de l'adhérent;Montant payé\r\nMme A;15 000", ["Mme A", 15000]],
    ["a separator line naming the comma", "\uFEFFSEP=,\nnom_client,montant_verse\nMme A,\"1,5\"", ["Mme A", 1.5]],
    ["a separator line naming the tab", "sep=\t\r\nnom_client\tmontant_verse\r\nMme A\t1 500", ["Mme A", 1500]],
  ])("skips %s", async (_cas, texte, [nom, verse]) => {
    const lecture = await lireImportCsv(M1, texte, MAINTENANT, SANS_PAUSE);
    if (!lecture.ok) throw new Error(lecture.message);
    expect(lecture.lignes).toHaveLength(1);
    expect(lecture.lignes[0]).toMatchObject({ nom_client: nom, montant_verse: verse });
  });

  it.each([
    ["headers of another program", "Name;Phone\r\nMme A;06 000 00 00"],
    ["a separator line and headers of another program", "sep=;\r\nName;Phone\r\nMme A;06 000 00 00"],
  ])("refuses a file with %s, naming the expected labels", async (_cas, texte) => {
    expect(await lireImportCsv(M1, texte, MAINTENANT, SANS_PAUSE)).toEqual({
      ok: false,
      message:
        "Aucune colonne de ce fichier ne correspond à « Adhérents & Abonnements mensuels ». La première ligne doit porter les libellés des champs : " +
        "N° carte abonné ; Date début ; Nom de l'adhérent ; Tél. WhatsApp ; Formule choisie ; Fin abonnement ; Tarif formule ; " +
        "Montant payé ; Reste à solder ; Statut ; Créneau habituel & antécédents.",
    });
  });

  it("reads a long file a slice at a time, giving the page back after each, with distinct codes for every row", async () => {
    const ROWS = 20_321;
    const texte = `nom_client\r\n${Array.from({ length: ROWS }, (_, i) => `Adhérent ${i}`).join("\r\n")}`;
    const progression: number[] = [];
    let pauses = 0;
    const lecture = await lireImportCsv(M1, texte, MAINTENANT, {
      ceder: async () => {
        pauses++;
      },
      progression: (lues, total) => {
        expect(total).toBe(ROWS);
        progression.push(lues);
      },
    });
    if (!lecture.ok) throw new Error(lecture.message);
    expect(progression).toEqual([...Array.from({ length: 40 }, (_, k) => (k + 1) * 500), ROWS]);
    expect(pauses).toBe(progression.length);
    expect(new Set(lecture.lignes.map((l) => l["code_abonne"])).size).toBe(ROWS);
  });

  it.each([["only a header", "nom_client;statut\r\n"], ["blank lines", "\uFEFF\r\n  \r\n"]])("refuses a file with %s", async (_cas, texte) => {
    expect(await lireImportCsv(M1, texte, MAINTENANT, SANS_PAUSE)).toEqual({ ok: false, message: "Le fichier CSV ne contient aucune donnée à importer." });
  });
});
