import { describe, expect, it } from "vitest";
import { CATALOGUE } from "../../data";
import { couleurBadge, texteBadgeTelephone } from "./badges";

// Every status option of the catalogue, with its colour and its phone text.
const STATUTS: readonly [string, string, string][] = [
  ["Actif à jour", "vert", "Actif"],
  ["À renouveler (J-5)", "bleu", "À renouveler (J-5)"],
  ["Acompte versé", "vert", "Versé"],
  ["Expiré", "bleu", "Expiré"],
  ["Suspendu", "rouge", "Annulé"],
  ["Assuré", "bleu", "Assuré"],
  ["Complet", "bleu", "Complet"],
  ["Programmé", "bleu", "Programmé"],
  ["Coach remplacé", "bleu", "Coach"],
  ["En progression", "bleu", "En progression"],
  ["Objectif atteint", "bleu", "Objectif"],
  ["Nouveau programme", "bleu", "Nouveau"],
  ["Reprise progressive", "bleu", "Reprise"],
  ["100 % Opérationnel", "bleu", "100 % Opérationnel"],
  ["Graissage / Câble à tendre", "bleu", "Graissage"],
  ["En réparation", "orange", "Réparation"],
  ["Hors service", "bleu", "Hors service"],
  ["Encaissée", "bleu", "Versé"],
  ["Réglée", "bleu", "Payé"],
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
    ["Un état vraiment très long", "bleu", "Un état vraiment très long"],
  ])("hors catalogue, %s : %s, %j", (statut, couleur, court) => {
    expect(couleurBadge(statut)).toBe(couleur);
    expect(texteBadgeTelephone(statut)).toBe(court);
  });
});
