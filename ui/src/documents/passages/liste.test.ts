import { describe, expect, it } from "vitest";
import { PROFIL_STRUCTURE_DEFAUT } from "../../data";
import { contenuPassages, csvPassages, demandePassages, type SourcePassages } from "./liste";

const passage = (heure: string, resultat: string, admis: boolean, nom = "Awa Okemba") => ({
  date_passage: "10/12/2026",
  heure,
  code_abonne: "ABO-1",
  nom_client: nom,
  resultat,
  admis,
  compte: "coach",
});

const jour: SourcePassages = {
  passages: [passage("18:05", "Expiré", false), passage("09:00", "Valide", true, "=1+1")],
  structure: PROFIL_STRUCTURE_DEFAUT,
  portee: { type: "jour", date: "10/12/2026" },
};

describe("the visits as a list", () => {
  it("titles the day's list and counts the members let in", () => {
    const contenu = contenuPassages(jour, "portrait");
    expect([contenu.titre, contenu.sousTitre, contenu.lignes[0]]).toEqual([
      "Passages du 10/12/2026",
      "2 pointage(s), dont 1 entrée(s)",
      ["10/12/2026", "18:05", "ABO-1", "Awa Okemba", "Expiré", "coach"],
    ]);
    expect(demandePassages(jour).nomBaseFichier).toBe("Passages-10-12-2026");
  });

  it("names a member's list by the member and the card", () => {
    const membre: SourcePassages = { ...jour, portee: { type: "membre", code: "ABO-1", nom: "Awa Okemba" } };
    expect([contenuPassages(membre, "landscape").titre, csvPassages(membre).nom]).toEqual(["Passages de Awa Okemba (ABO-1)", "Passages-ABO-1.csv"]);
  });

  it("writes the CSV as the module lists do, a formula-looking name kept as text", () => {
    const { nom, texte } = csvPassages(jour);
    expect(nom).toBe("Passages-10-12-2026.csv");
    expect(texte.split("\r\n")).toEqual([
      "\uFEFFDate;Heure;N° carte;Membre;Résultat;Compte",
      "10/12/2026;18:05;ABO-1;Awa Okemba;Expiré;coach",
      "10/12/2026;09:00;ABO-1;'=1+1;Valide;coach",
    ]);
  });
});
