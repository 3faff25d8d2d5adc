import { IDBFactory } from "fake-indexeddb";
import { describe, expect, it } from "vitest";
import { TABLE_PASSAGES, TABLES_ANNEXES } from "../catalogue/annexes";
import { requete, storeDeTest, valeur } from "../store-de-test";
import { NOM_BASE, TABLES, VERSION_SCHEMA } from "./schema";
import { ouvrirStore } from "./store";

describe("schéma de la base", () => {
  it("nomme la base d'après l'identifiant du paquet, en version 2", () => {
    expect(NOM_BASE).toBe("keldra_com_keldra_gymora");
    expect(VERSION_SCHEMA).toBe(2);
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
      relances: module(),
      passages: module(),
      clotures_caisse: module(),
    });
    base.close();
  });

  it("garde chaque table et chaque fiche d'une base de version 1 et y ajoute les tables annexes", async () => {
    const fabrique = new IDBFactory();
    const nomBase = "keldra_v1";
    const v1 = fabrique.open(nomBase, 1);
    v1.onupgradeneeded = () => {
      for (const table of TABLES.filter((t) => !TABLES_ANNEXES.includes(t.nom))) {
        const magasin = v1.result.createObjectStore(table.nom, { keyPath: table.cle });
        for (const index of table.index) magasin.createIndex(index, index);
      }
    };
    const ancienne = await requete(v1);
    const fiche = { id: "a1", nom_client: "Hélène Mbemba", version_enregistrement: 3, op_uuid: "op-1", cree_le: "2026-11-02T08:00:00.000Z" };
    const tx = ancienne.transaction(["abonnes_salle_fitness", "parametres"], "readwrite");
    tx.objectStore("abonnes_salle_fitness").put(fiche);
    tx.objectStore("parametres").put({ cle: "reglage_essai", valeur: 42 });
    await new Promise((fin) => (tx.oncomplete = fin));
    ancienne.close();

    const store = valeur(await ouvrirStore({ fabrique, nomBase }));
    expect(valeur(await store.lireTable("abonnes_salle_fitness"))).toEqual([fiche]);
    expect(valeur(await store.lireParametre("reglage_essai"))).toBe(42);
    const passage = valeur(await store.upsert(TABLE_PASSAGES, { numero_carte: "ABO-2026-4817" }, "awa"));
    expect(valeur(await store.lireTable(TABLE_PASSAGES))).toEqual([passage]);
    expect(valeur(await store.latest(1))[0]).toMatchObject({ action: "CREATION", cible: `${TABLE_PASSAGES}:${passage.id}` });
    store.fermer();
  });
});
