import { describe, expect, it } from "vitest";
import { moduleParId, type DefinitionModule, type ValeursEnregistrement } from "../../data";
import { importerCsv, type EntreesImport } from "./echangeCsv";

const M1 = moduleParId("module1") as DefinitionModule;

/** Windows-1252 bytes: Latin-1 where the two agree, and the byte that code page gives "œ". */
const windows1252 = (texte: string) => new Uint8Array(Array.from(texte, (c) => (c === "œ" ? 0x9c : c.charCodeAt(0))));
const utf8 = (texte: string) => new TextEncoder().encode(texte);

function importer(octets: Uint8Array, partiel: Partial<EntreesImport> = {}) {
  const ecrites: ValeursEnregistrement[] = [];
  const progression: string[] = [];
  const bilan = importerCsv({
    module: M1,
    peutEcrire: () => true,
    lireOctets: async () => octets.slice().buffer,
    creer: async (lignes) => {
      ecrites.push(...lignes);
      return lignes.length;
    },
    progression: (texte) => progression.push(texte),
    ceder: async () => {},
    maintenant: new Date(2026, 11, 1, 10, 30),
    ...partiel,
  });
  return { bilan, ecrites, progression };
}

const FICHE = "Nom de l'adhérent;Tél. WhatsApp;Montant payé;Créneau habituel & antécédents\r\nMme Cœur Ngoma;06 000 00 00;15 000;Séance à 18h\r\n";

describe("CSV import of a chosen file", () => {
  it.each([
    ["UTF-8 with its byte-order mark", utf8(`\uFEFF${FICHE}`), "1 ligne(s) importée(s) depuis le fichier CSV."],
    ["UTF-8 without it", utf8(FICHE), "1 ligne(s) importée(s) depuis le fichier CSV."],
    [
      "Windows-1252, as a French spreadsheet saves it",
      windows1252(FICHE),
      "1 ligne(s) importée(s) depuis le fichier CSV. Fichier lu en Windows-1252 (il n'était pas en UTF-8) : vérifiez les accents.",
    ],
  ])("reads a file in %s with its accents", async (_cas, octets, message) => {
    const { bilan, ecrites } = importer(octets);
    expect(await bilan).toEqual({ ok: true, message, ecrites: 1 });
    expect(ecrites[0]).toMatchObject({
      nom_client: "Mme Cœur Ngoma",
      telephone_client: "06 000 00 00",
      montant_verse: 15000,
      observations: "Séance à 18h",
    });
  });

  it("names the lines of the amounts it could not read", async () => {
    const lignes = ["15000", "15.000", "15 000 FCFA", "1.500,50", "0x10", "", "", "1e3", "7 500", "abc"];
    const texte = `Nom de l'adhérent;Montant payé\r\n\r\n${lignes.map((montant, rang) => `Adhérent ${rang};${montant}`).join("\r\n")}`;
    const { bilan, ecrites } = importer(utf8(texte));
    expect(await bilan).toEqual({
      ok: true,
      message: "10 ligne(s) importée(s) depuis le fichier CSV. 4 montant(s) illisible(s) laissé(s) vides — lignes 5, 7, 10, 12.",
      ecrites: 10,
    });
    expect(ecrites.map((e) => e["montant_verse"])).toEqual([15000, 15000, undefined, 1500.5, undefined, 0, 0, undefined, 7500, undefined]);
  });

  it("stops on a lot the storage writes none of, as an error naming the line and the rows written", async () => {
    const texte = `nom_client\r\n${Array.from({ length: 600 }, (_, i) => `Adhérent ${i}`).join("\r\n")}`;
    const lots: number[] = [];
    const { bilan } = importer(utf8(texte), {
      creer: async (lignes) => {
        lots.push(lignes.length);
        return lots.length === 1 ? lignes.length : 0;
      },
    });
    expect(await bilan).toEqual({
      ok: false,
      message: "Import CSV interrompu : aucune ligne n'a pu être enregistrée à partir de la ligne 252 du fichier. 250 ligne(s) importée(s) sur 600.",
      ecrites: 250,
    });
    expect(lots).toEqual([250, 250]);
  });

  it("counts rows refused one by one and says so as an error", async () => {
    const { bilan } = importer(utf8("nom_client\r\nA\r\nB\r\nC"), { creer: async (lignes) => lignes.length - 1 });
    expect(await bilan).toEqual({ ok: false, message: "2 ligne(s) importée(s) depuis le fichier CSV. 1 ligne(s) refusée(s).", ecrites: 2 });
  });

  it("shows its progress line before the first row is read and until the last lot is written", async () => {
    const texte = `nom_client\r\n${Array.from({ length: 600 }, (_, i) => `Adhérent ${i}`).join("\r\n")}`;
    const { bilan, progression } = importer(utf8(texte));
    await bilan;
    expect(progression).toEqual([
      "Lecture du fichier CSV…",
      "Lecture du fichier CSV : 500 / 600 ligne(s)…",
      "Lecture du fichier CSV : 600 / 600 ligne(s)…",
      "Import CSV : 250 / 600 ligne(s) enregistrée(s)…",
      "Import CSV : 500 / 600 ligne(s) enregistrée(s)…",
      "Import CSV : 600 / 600 ligne(s) enregistrée(s)…",
    ]);
  });
});
