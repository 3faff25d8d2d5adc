import { describe, expect, it } from "vitest";
import { storeDeTest } from "../store-de-test";
import { NOM_BASE, VERSION_SCHEMA } from "./schema";

describe("schéma de la base", () => {
  it("nomme la base d'après l'identifiant du paquet, en version 1", () => {
    expect(NOM_BASE).toBe("keldra_com_keldra_gymora");
    expect(VERSION_SCHEMA).toBe(1);
  });

  it("crée les tables avec leurs clés et index", async () => {
    const { brut } = await storeDeTest();
    const base = await brut();
    const tables = Object.fromEntries(
      [...base.objectStoreNames].map((nom) => {
        const magasin = base.transaction(nom).objectStore(nom);
        return [nom, { cle: magasin.keyPath, index: [...magasin.indexNames].sort() }];
      }),
    );
    const meta = ["cree_le", "est_exemple", "est_formation"];
    const module = (...colonnes: string[]) => ({ cle: "id", index: [...meta, ...colonnes].sort() });
    expect(tables).toEqual({
      comptes: { cle: "id", index: ["actif", "identifiant", "role"] },
      parametres: { cle: "cle", index: [] },
      journal: { cle: "id", index: ["action", "cible", "horodatage"] },
      meta: { cle: "cle", index: [] },
      formation: { cle: "id", index: ["apprenant_id", "etat", "module_id"] },
      abonnes_salle_fitness: module("code_abonne", "nom_client", "formule_gym", "date_echeance"),
      cours_collectifs_fitness: module("code_cours", "date_cours", "discipline_sport", "coach_nom"),
      programmes_entrainement_clients: module("code_suivi", "date_bilan", "adherent_nom", "objectif_client"),
      equipements_salle_fitness: module("code_appareil", "nom_equipement", "zone_plateau", "quantite_dispo"),
      caisse_salle_fitness: module("numero_ticket", "date_operation", "type_mouvement", "rubrique_caisse"),
    });
    base.close();
  });
});
