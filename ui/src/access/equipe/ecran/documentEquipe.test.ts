import { describe, expect, it } from "vitest";
import { PROFIL_STRUCTURE_DEFAUT } from "../../../data";
import { compteDeTest } from "../../compte-de-test";
import { contenuEquipe, demandeEquipe, type SourceEquipe } from "./documentEquipe";

const SOURCE: SourceEquipe = {
  comptes: [
    { ...compteDeTest("proprietaire"), identifiant: "Patron", nom_complet: "Jean Patron", premier_acces: true },
    { ...compteDeTest("operateur"), identifiant: "awa", nom_complet: "Awa Mabiala", premier_acces: true },
    { ...compteDeTest("gestionnaire"), identifiant: "paul", nom_complet: "Paul Nkounkou", premier_acces: false, actif: false },
    { ...compteDeTest("inconnu"), identifiant: "zoe", nom_complet: "Zoé" },
  ],
  urlServeur: "",
  structure: PROFIL_STRUCTURE_DEFAUT,
  date: "14/12/2026",
};

describe("team document", () => {
  it("lists every account with its role, first access and status, under a stopped server", () => {
    expect(contenuEquipe(SOURCE, "portrait")).toEqual({
      titre: "État des accès d'équipe & partage Wi-Fi local",
      sousTitre: "Serveur Wi-Fi local arrêté",
      reference: "EQP-FIT",
      dateDocument: "14/12/2026",
      structure: PROFIL_STRUCTURE_DEFAUT,
      entetes: ["Identifiant", "Nom complet", "Rôle", "Premier accès", "Statut"],
      lignes: [
        ["Patron", "Jean Patron", "Propriétaire", "—", "Actif"],
        ["awa", "Awa Mabiala", "Opérateur", "À personnaliser", "Actif"],
        ["paul", "Paul Nkounkou", "Gestionnaire", "Personnalisé", "Révoqué"],
        ["zoe", "Zoé", "Lecteur", "Personnalisé", "Actif"],
      ],
      alignements: ["left", "left", "center", "center", "center"],
      signable: true,
      orientation: "portrait",
    });
  });

  it("names the running server and opens in portrait under its file name", () => {
    const demande = demandeEquipe({ ...SOURCE, urlServeur: "http://192.168.1.5:47820" });
    expect(demande.nomBaseFichier).toBe("Equipe-WiFi-fit");
    expect(demande.orientation).toBe("portrait");
    const paysage = demande.construireOptions("landscape");
    expect(paysage.sousTitre).toBe("Serveur Wi-Fi actif : http://192.168.1.5:47820");
    expect(paysage.orientation).toBe("landscape");
  });
});
