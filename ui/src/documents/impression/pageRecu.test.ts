import { describe, expect, it } from "vitest";
import { PROFIL_STRUCTURE_DEFAUT, moduleParId, type DefinitionModule } from "../../data";
import type { FormatRecu } from "../modele/formatRecu";
import { composerRecu } from "../modele/recu";
import { pageRecu } from "./pageRecu";

const SCRIPT = "<script>alert(1)</script>";

function page(format: FormatRecu, client = "Mme Grâce Nkounkou") {
  const recu = composerRecu({
    module: moduleParId("module5") as DefinitionModule,
    enregistrement: {
      id: "c1",
      type_mouvement: "Entrée (Recette salle)",
      rubrique_caisse: "Séance à la journée",
      client_ou_tiers: client,
      montant_mvt: 1500,
      mode_paiement: "Espèces",
      statut: "Encaissée",
    },
    structure: { ...PROFIL_STRUCTURE_DEFAUT, nomOrganisme: "Salle Olympe" },
    devise: "FCFA",
    numero: "2026-000009",
    format,
    date: "15/12/2026",
  });
  if (!recu) throw new Error("aucun reçu");
  return pageRecu(recu);
}

describe("the receipt's print page", () => {
  it.each<[FormatRecu, string]>([
    ["A5", "@page { size: A5 portrait; margin: 10mm; }"],
    ["80mm", "@page { size: 80mm auto; margin: 3mm; }"],
  ])("asks the printer for %s paper and carries the receipt's texts", (format, regle) => {
    const html = page(format);
    expect(html).toContain(regle);
    expect(html.match(/@page/g)).toHaveLength(1);
    for (const texte of ["Salle Olympe", "Reçu n° 2026-000009", "Mme Grâce Nkounkou", "Espèces", "1\u00a0500 FCFA", "Mille cinq cents francs CFA.", "Fait à Brazzaville, le 15/12/2026"]) {
      expect(html).toContain(texte);
    }
  });

  it("prints a payer's markup as text", () => {
    const html = page("80mm", SCRIPT);
    expect(html).not.toContain(SCRIPT);
    expect(html).toContain("&lt;script&gt;alert(1)&lt;/script&gt;");
  });
});
