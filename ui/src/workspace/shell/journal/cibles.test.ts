import { describe, expect, it } from "vitest";
import type { ValeursEnregistrement } from "../../../data";
import { ficheCiblee, libelleCible } from "./cibles";

const ID = "1186a34d-b095-4db0-9c1e-5f00aa11bb22";
const fiches = new Map<string, ValeursEnregistrement | null>([
  [`abonnes_salle_fitness:${ID}`, { id: ID, code_abonne: "ABO-2026-0001", nom_client: "Mme Clarisse Mbemba" }],
  ["equipements_salle_fitness:m-1", { id: "m-1", code_appareil: "MAC-01", nom_equipement: "Tapis de course T5" }],
  ["abonnes_salle_fitness:sans-nom", { id: "sans-nom", code_abonne: "ABO-2026-0002", nom_client: "" }],
  ["caisse_salle_fitness:parti", null],
]);

describe("cible du journal", () => {
  it.each([
    [`abonnes_salle_fitness:${ID}`, "Abonnements · Mme Clarisse Mbemba"],
    ["equipements_salle_fitness:m-1", "Machines · Tapis de course T5"],
    ["abonnes_salle_fitness:sans-nom", "Abonnements · ABO-2026-0002"],
    ["caisse_salle_fitness:parti", "Caisse Gym · fiche supprimée"],
    ["abonnes_salle_fitness", "Abonnements"],
    // Not read (the store failed): the target as written rather than a wrong "deleted".
    ["cours_collectifs_fitness:illisible", "cours_collectifs_fitness:illisible"],
    ["tous_modules", "Tous les modules"],
    ["appareil_maitre", "Appareil maître"],
    ["base_locale", "Données de l'appareil"],
    ["sync_locale", "Synchronisation par paquet"],
    ["structure", "Profil de la structure"],
    ["serveur_lan", "Partage Wi-Fi local"],
    // Targets chosen by people (a collaborator's identifier, a version) read as written.
    ["caissier2", "caissier2"],
    ["toString", "toString"],
    ["http://192.168.1.20:47820", "http://192.168.1.20:47820"],
    ["inconnue:abc", "inconnue:abc"],
  ])("%j se lit %j", (cible, attendu) => {
    expect(libelleCible(cible, fiches)).toBe(attendu);
  });

  it("ne cherche une fiche que pour une table de module suivie d'un identifiant", () => {
    expect(ficheCiblee(`abonnes_salle_fitness:${ID}`)).toEqual({ table: "abonnes_salle_fitness", id: ID });
    expect(ficheCiblee("abonnes_salle_fitness:")).toBeUndefined();
    expect(ficheCiblee("http://192.168.1.20:47820")).toBeUndefined();
    expect(ficheCiblee("appareil_maitre")).toBeUndefined();
  });
});
