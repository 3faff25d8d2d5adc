// The certificate's page description, and real PDFs of it read back by poppler's pdftotext.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { ContentCanvas } from "pdfmake/interfaces";
import { afterAll, describe, expect, it } from "vitest";
import { produirePdfDefinition } from "../../documents";
import { VISUELS_EDITEUR } from "../visuels";
import { demandeDiplome, type DemandeCertificat } from "./demande";
import { definitionCertificat } from "./definitionPdf";

const CERTIFICAT: DemandeCertificat = {
  typeTitre: "certificat",
  moduleNom: "Séances à l'unité, Boissons & Caisse",
  note: 16,
  dateReussite: "01/12/2026",
  dateDelivrance: "02/12/2026",
  reference: "CERT-FIT-MODULE5-4321",
  apprenant: "Awa <b>Mabiala</b>",
  orientation: "portrait",
};

describe("certificate page description", () => {
  it.each([
    ["portrait", 387, 136],
    ["landscape", 570, 200],
  ] as const)("%s: the bar splits the usable width at 74 %%", (orientation, bleu, or) => {
    const definition = definitionCertificat({ ...CERTIFICAT, orientation }, VISUELS_EDITEUR, "Roboto");
    expect(definition).toMatchObject({ pageSize: "A4", pageOrientation: orientation, pageMargins: [36, 32, 36, 40] });
    const [bandeau] = definition.content as ContentCanvas[];
    expect(bandeau?.canvas.map((forme) => ("w" in forme ? forme.w : 0))).toEqual([bleu, or]);
  });

  it("the footer names the publisher and the reference on every page", () => {
    const pied = definitionCertificat(CERTIFICAT, VISUELS_EDITEUR, "Roboto").footer as (page: number, total: number) => { columns: { text: string }[] };
    const { columns: colonnes } = pied(1, 1);
    expect(colonnes[0]?.text).toMatch(/^KELDRA — .+ · \+242 06 000 00 00$/);
    expect(colonnes[1]?.text).toBe("Réf. CERT-FIT-MODULE5-4321 · Page 1 sur 1");
  });
});

describe("certificate PDFs read back by pdftotext", () => {
  const dossier = mkdtempSync(join(tmpdir(), "keldra-certificat-"));
  afterAll(() => rmSync(dossier, { recursive: true, force: true }));

  async function lire(demande: DemandeCertificat): Promise<{ texte: string; info: string }> {
    const produit = await produirePdfDefinition((police) => definitionCertificat(demande, VISUELS_EDITEUR, police));
    if (!produit.ok) throw new Error(produit.message);
    const chemin = join(dossier, `${demande.reference}.pdf`);
    writeFileSync(chemin, Buffer.from(produit.base64, "base64"));
    return {
      texte: execFileSync("pdftotext", ["-enc", "UTF-8", chemin, "-"], { encoding: "utf8" }),
      info: execFileSync("pdfinfo", [chemin], { encoding: "utf8" }),
    };
  }

  it("a certificate shows the learner as typed, the module, the mark and one page", { timeout: 60_000 }, async () => {
    const { texte, info } = await lire(CERTIFICAT);
    const lu = texte.replace(/\s+/g, " ");
    expect(info).toMatch(/^Pages:\s+1$/m);
    expect(lu).toContain("CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE");
    expect(lu).toContain("Décerné à Awa <b>Mabiala</b>");
    expect(lu).toContain("Séances à l'unité, Boissons & Caisse — Note 16/20");
    expect(lu).toContain("avec la note vérifiée de 16/20 (seuil requis : 14/20).");
    expect(lu).toContain("Fait à Brazzaville, le 02/12/2026");
    expect(lu).toContain("Réf. CERT-FIT-MODULE5-4321 · Page 1 sur 1");
  });

  it("the diploma carries its title, in landscape too", { timeout: 60_000 }, async () => {
    const { texte, info } = await lire({ ...demandeDiplome("Awa Mabiala", "14/12/2026", 1234), orientation: "landscape" });
    expect(info).toMatch(/Page size:\s+841\.8\d? x 595\.2\d?/);
    expect(info).toMatch(/^Pages:\s+1$/m);
    const lu = texte.replace(/\s+/g, " ");
    expect(lu).toContain("DIPLÔME OFFICIEL KELDRA DE FIN DE FORMATION");
    expect(lu).toContain("Intégralité des 5 modules métier");
    expect(lu).toContain("Réf. DIPL-FIT-1234 · Page 1 sur 1");
  });
});
