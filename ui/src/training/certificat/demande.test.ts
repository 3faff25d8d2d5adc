import { describe, expect, it } from "vitest";
import { CATALOGUE, type DefinitionModule } from "../../data";
import { demandeCertificat, demandeDiplome, nomFichierCertificat, texteFeuille, textePdf, titreCertificat } from "./demande";

const MODULE = CATALOGUE[0] as DefinitionModule;

describe("certificate and diploma requests", () => {
  it("a certificate takes the stored mark, dates and reference", () => {
    const stocke = { note: 20, date_reussite: "01/12/2026", date_delivrance: "02/12/2026", reference: "CERT-FIT-MODULE1-0042" };
    expect(demandeCertificat(MODULE, stocke, "Awa", "14/12/2026")).toEqual({
      typeTitre: "certificat",
      moduleNom: MODULE.nom,
      note: 20,
      dateReussite: "01/12/2026",
      dateDelivrance: "02/12/2026",
      reference: "CERT-FIT-MODULE1-0042",
      apprenant: "Awa",
      orientation: "portrait",
    });
  });

  it("a certificate without stored values: 16, today, the module's plain reference", () => {
    expect(demandeCertificat(MODULE, {}, "Awa", "14/12/2026")).toMatchObject({
      note: 16,
      dateReussite: "14/12/2026",
      dateDelivrance: "14/12/2026",
      reference: "CERT-FIT-MODULE1",
    });
  });

  it("the diploma: today's dates and a reference from the clock, new at each opening", () => {
    const premier = demandeDiplome("Awa", "14/12/2026", 1_765_700_001_234);
    const second = demandeDiplome("Awa", "14/12/2026", 1_765_700_009_876);
    expect(premier).toEqual({ typeTitre: "diplome", dateReussite: "14/12/2026", dateDelivrance: "14/12/2026", reference: "DIPL-FIT-1234", apprenant: "Awa", orientation: "portrait" });
    expect(second.reference).toBe("DIPL-FIT-9876");
  });

  const certificat = demandeCertificat(MODULE, { note: 16 }, "Awa <i>M</i>", "14/12/2026");
  const diplome = demandeDiplome("Awa <i>M</i>", "14/12/2026", 1234);
  it.each([
    [
      certificat,
      "CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE",
      `KELDRA certifie que Awa <i>M</i> a réussi le module « ${MODULE.nom} » de KELDRA Gymora avec la note vérifiée de 16/20.`,
      `KELDRA certifie que Awa <i>M</i> a réussi avec succès le module « ${MODULE.nom} » de la formation officielle à l'utilisation de KELDRA Gymora, avec la note vérifiée de 16/20 (seuil requis : 14/20).`,
      `KELDRA certifie que Awa <i>M</i> a réussi avec succès le module « ${MODULE.nom} » de la formation officielle à l'utilisation de KELDRA Gymora, avec la note vérifiée de 16/20.`,
      "Certificat-KELDRA-CERT-FIT-MODULE1.pdf",
    ],
    [
      diplome,
      "DIPLÔME OFFICIEL KELDRA DE FIN DE FORMATION",
      "KELDRA certifie que Awa <i>M</i> a réussi l'intégralité des 5 modules de formation officielle à l'utilisation de KELDRA Gymora.",
      "KELDRA certifie que Awa <i>M</i> a complété et réussi avec succès l'ensemble des 5 modules de la formation officielle à l'utilisation de l'application métier KELDRA Gymora (v2.1.0).",
      "KELDRA certifie que Awa <i>M</i> a complété et réussi avec succès l'ensemble des 5 modules de la formation officielle à l'utilisation de l'application métier KELDRA Gymora (v2.1.0).",
      "Diplome-KELDRA-DIPL-FIT-1234.pdf",
    ],
  ])("texts of the %#", (demande, titre, feuille, pdf, impression, fichier) => {
    expect(titreCertificat(demande)).toBe(titre);
    expect(texteFeuille(demande)).toBe(feuille);
    expect(textePdf(demande)).toBe(pdf);
    expect(textePdf(demande, false)).toBe(impression);
    expect(nomFichierCertificat(demande)).toBe(fichier);
  });
});
