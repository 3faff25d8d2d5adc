import { describe, expect, it } from "vitest";
import { PROFIL_STRUCTURE_DEFAUT, formatMontant } from "../../data";
import { contenuJournal, demandeJournal } from "./journal";
import { demandeSynthese } from "./synthese";

const structure = { ...PROFIL_STRUCTURE_DEFAUT, nomOrganisme: "Salle Atlas", devise: "CDF" };

describe("summary report", () => {
  const tables = {
    abonnes_salle_fitness: [
      { id: "e1", est_exemple: true, montant_verse: 99999, reste_a_payer: 0, statut: "Actif à jour" },
      { id: "r1", est_exemple: false, montant_verse: 15000, reste_a_payer: 2000, statut: "Actif à jour" },
      { id: "f1", est_formation: true, montant_verse: 500000, statut: "Actif à jour" },
    ],
    cours_collectifs_fitness: [
      { id: "e2", est_exemple: true, statut: "Assuré" },
      { id: "e3", est_exemple: true, statut: "Complet" },
    ],
  };

  it("counts every record per module as the lists do, with the samples told apart in counts and figures", () => {
    const demande = demandeSynthese({ tables, structure, estCollaborateur: true, date: "05/12/2026" });
    expect(demande).toMatchObject({ nomBaseFichier: "Synthese-fit", orientation: "portrait" });
    const contenu = demande.construireOptions("landscape");
    expect(contenu).toMatchObject({
      titre: "Rapport de synthèse — Salle Atlas",
      reference: "SYN-FIT",
      dateDocument: "05/12/2026",
      orientation: "landscape",
      signable: true,
      alignements: ["left", "left", "right", "left"],
      entetes: ["Module métier", "Objet géré", "Dossiers", "Indicateurs clés"],
      lignesTotaux: [["TOTAL GÉNÉRAL", "", "4 dont 3 exemples", ""]],
    });
    expect(contenu.sousTitre).toMatch(/^KELDRA Gymora \(v\d+\.\d+\.\d+\)$/);
    expect(contenu.pairesFiche?.map((p) => [p.libelle, p.valeur])).toEqual([
      ["Entreprise / Structure", "Salle Atlas"],
      ["Appareil", "Équipe Wi-Fi"],
      ["Total enregistrements", "4 dossier(s) dont 3 exemples"],
    ]);
    expect(contenu.lignes).toHaveLength(5);
    expect(contenu.lignes[0]).toEqual([
      "Adhérents & Abonnements mensuels",
      "Abonnement client",
      "2 dont 1 exemple",
      `Total encaissé : ${formatMontant(114999, "CDF")} (dont ${formatMontant(99999, "CDF")} d'exemples) · Reste à recouvrer : ${formatMontant(2000, "CDF")} · ` +
        "Abonnements (Actif à jour) : 2 (dont 1 exemple) · Total abonnements : 2 (dont 1 exemple)",
    ]);
    expect(contenu.lignes[1]?.slice(2)).toEqual([
      "2 dont 2 exemples",
      "Cours collectifs (Assuré) : 1 (dont 1 exemple) · Total cours collectifs : 2 (dont 2 exemples)",
    ]);
    expect(contenu.lignes[2]?.[2]).toBe("0");
  });

  it("names the main device as local", () => {
    const contenu = demandeSynthese({ tables: {}, structure, estCollaborateur: false }).construireOptions("portrait");
    expect(contenu.pairesFiche?.[1]?.valeur).toBe("Local");
    expect(contenu.lignesTotaux?.[0]?.[2]).toBe("0");
  });
});

describe("audit journal document", () => {
  const entree = {
    id: "j1",
    horodatage: "2026-12-01T21:56:45.113Z",
    utilisateur: "proprietaire",
    action: "CREATION",
    cible: "caisse_salle_fitness:t1",
    details: "version=1",
    hash_precedent: "0".repeat(64),
    hash_courant: "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef",
  };

  it.each([
    ["without a verification", "", "2 opération(s) horodatées et scellées"],
    ["after a verification", "Chaîne SHA-256 intacte (2 entrées).", "Chaîne SHA-256 intacte (2 entrées)."],
  ])("subtitle %s", (_cas, message, sousTitre) => {
    expect(contenuJournal({ entrees: [entree, entree], messageVerification: message, structure }, "portrait").sousTitre).toBe(sousTitre);
  });

  it("is a landscape request of one left-aligned row per entry", () => {
    const demande = demandeJournal({ entrees: [entree], messageVerification: "", structure, date: "05/12/2026" });
    expect(demande).toMatchObject({ nomBaseFichier: "Journal-Audit-SHA256-fit", orientation: "landscape" });
    expect(demande.construireOptions("landscape")).toMatchObject({
      titre: "Journal d'audit chaîné SHA-256",
      reference: "AUD-FIT",
      dateDocument: "05/12/2026",
      entetes: ["Horodatage UTC", "Utilisateur", "Action", "Cible", "Empreinte SHA-256"],
      lignes: [["2026-12-01 21:56:45", "proprietaire", "CREATION", "caisse_salle_fitness:t1", "0123456789abcdef"]],
      alignements: ["left", "left", "left", "left", "left"],
      signable: true,
      orientation: "landscape",
    });
  });
});
