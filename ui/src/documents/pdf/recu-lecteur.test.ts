// Receipts rendered with pdfmake and read back with poppler: the page size the printer gets and
// the texts a customer reads.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, describe, expect, it } from "vitest";
import { PROFIL_STRUCTURE_DEFAUT, moduleParId, type DefinitionModule } from "../../data";
import type { FormatRecu } from "../modele/formatRecu";
import { composerRecu } from "../modele/recu";
import { ABONNEMENT_ACOMPTE } from "../modele/recu-de-test";
import { produirePdfDefinition } from "./export";
import { definitionRecu } from "./recu";

const dossier = mkdtempSync(join(tmpdir(), "keldra-recu-"));
afterAll(() => rmSync(dossier, { recursive: true, force: true }));


async function lire(format: FormatRecu) {
  const recu = composerRecu({
    module: moduleParId("module1") as DefinitionModule,
    enregistrement: ABONNEMENT_ACOMPTE,
    structure: {
      ...PROFIL_STRUCTURE_DEFAUT,
      nomOrganisme: "Salle Olympe Fitness",
      niveaux: ["Tél. +242 06 555 12 34"],
      signataireNom: "Aline Moukoko",
      signataireFonction: "La Gérante",
    },
    devise: "FCFA",
    numero: "2026-000123",
    format,
    date: "15/12/2026",
  });
  if (!recu) throw new Error("aucun reçu");
  const produit = await produirePdfDefinition((police) => definitionRecu(recu, police));
  if (!produit.ok) throw new Error(produit.message);
  const chemin = join(dossier, `recu-${format}.pdf`);
  writeFileSync(chemin, Buffer.from(produit.base64, "base64"));
  return {
    info: execFileSync("pdfinfo", [chemin], { encoding: "utf8" }),
    texte: execFileSync("pdftotext", ["-layout", "-enc", "UTF-8", chemin, "-"], { encoding: "utf8" }),
  };
}

describe("a receipt read back by poppler", () => {
  it.each<[FormatRecu, RegExp]>([
    ["A5", /Page size:\s+419\.5\d? x 595\.2\d? pts/],
    // The roll's page is 80 mm wide and as long as the receipt: shorter than an A5 page.
    ["80mm", /Page size:\s+226\.7\d? x (\d+(?:\.\d+)?) pts/],
  ])("on %s paper", { timeout: 60_000 }, async (format, taille) => {
    const { info, texte } = await lire(format);
    const page = taille.exec(info);
    expect(page, info).not.toBeNull();
    if (format === "80mm") {
      const hauteur = Number(page?.[1]);
      expect(hauteur).toBeGreaterThan(250);
      expect(hauteur).toBeLessThan(841);
    }
    expect(info).toMatch(/^Pages:\s+1$/m);
    const lu = texte.replace(/\s+/g, " ");
    for (const attendu of [
      "Salle Olympe Fitness",
      "Tél. +242 06 555 12 34",
      "REÇU N° 2026-000123",
      "Date : 15/12/2026",
      "M. Clarence Mbemba",
      "Abonnement Mensuel Muscu + Cardio",
      "du 01/12/2026 au 31/12/2026",
      "13 500 FCFA",
      "Reste à payer",
      "11 500 FCFA",
      "Treize mille cinq cents francs CFA.",
      "Fait à Brazzaville, le 15/12/2026",
      "La Gérante",
      "Aline Moukoko",
    ]) {
      expect(lu, attendu).toContain(attendu);
    }
    expect(lu).not.toContain("\ufffd");
  });
});
