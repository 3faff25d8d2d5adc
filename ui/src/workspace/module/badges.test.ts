import { describe, expect, it } from "vitest";
import { CATALOGUE } from "../../data";
import { classeBadge, couleurBadge, texteBadgeTelephone } from "./badges";

// Every status option of the catalogue, with its colour and its phone text.
const STATUTS: readonly [string, string, string][] = [
  ["Actif à jour", "vert", "Actif"],
  ["À renouveler (J-5)", "defaut", "À renouveler (J-5)"],
  ["Acompte versé", "vert", "Versé"],
  ["Expiré", "defaut", "Expiré"],
  ["Suspendu", "rouge", "Annulé"],
  ["Assuré", "defaut", "Assuré"],
  ["Complet", "defaut", "Complet"],
  ["Programmé", "defaut", "Programmé"],
  ["Coach remplacé", "defaut", "Coach"],
  ["En progression", "defaut", "En progression"],
  ["Objectif atteint", "defaut", "Objectif"],
  ["Nouveau programme", "defaut", "Nouveau"],
  ["Reprise progressive", "defaut", "Reprise"],
  ["100 % Opérationnel", "defaut", "100 % Opérationnel"],
  ["Graissage / Câble à tendre", "defaut", "Graissage"],
  ["En réparation", "orange", "Réparation"],
  ["Hors service", "defaut", "Hors service"],
  ["Encaissée", "defaut", "Versé"],
  ["Réglée", "defaut", "Payé"],
  ["En attente", "orange", "En attente"],
  ["Annulée", "rouge", "Annulé"],
];

describe("badges de statut", () => {
  it("couvrent toutes les options de statut du catalogue", () => {
    const options = CATALOGUE.flatMap((m) => m.champs.find((c) => c.cle === "statut")?.options ?? []);
    expect(STATUTS.map(([s]) => s).sort()).toEqual([...options].sort());
  });

  it.each(STATUTS)("%s : couleur %s, texte court %j", (statut, couleur, court) => {
    expect(couleurBadge(statut)).toBe(couleur);
    expect(texteBadgeTelephone(statut)).toBe(court);
  });

  it.each([
    ["Clôturé", "gris", "Clos"],
    ["Conforme", "vert", "Conforme"],
    ["Rejeté", "rouge", "Annulé"],
    ["Partiellement livré", "orange", "Partiel"],
    ["Cotisation versée", "vert", "Versée"],
    ["Validé par le chef", "vert", "Validé"],
    ["Planifié pour demain matin", "orange", "Planifié"],
    ["Un état vraiment très long", "defaut", "Un état vraiment très long"],
  ])("hors catalogue, %s : %s, %j", (statut, couleur, court) => {
    expect(couleurBadge(statut)).toBe(couleur);
    expect(texteBadgeTelephone(statut)).toBe(court);
  });

  it("donne la classe de style de la couleur", () => {
    expect(classeBadge("Annulée")).toBe("keldra-badge keldra-badge-rouge");
  });
});
