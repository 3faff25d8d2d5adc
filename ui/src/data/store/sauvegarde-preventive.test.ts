import { describe, expect, it } from "vitest";
import { CATALOGUE, TABLES_FICHES } from "../catalogue/catalogue";
import { horlogeManuelle, storeDeTest, valeur } from "../store-de-test";
import { CLE_SAUVEGARDE_PREVENTIVE } from "./sauvegarde-preventive";

describe("copy of the records before an update", () => {
  it("keeps every record, practice and samples included, with the profile, and journals it under the running version", async () => {
    const horloge = horlogeManuelle();
    const { store } = await storeDeTest(horloge.lire);
    valeur(await store.loadSamples("gerant"));
    const premiere = CATALOGUE[0]!;
    const pratique = valeur(await store.upsert(premiere.table, { nom: "Essai" }, "gerant", true));
    valeur(await store.enregistrerCompte({ id: "c1", identifiant: "gerant", role: "proprietaire", actif: true }));

    const bilan = valeur(await store.sauvegarderAvantMiseAJour("gerant", "2.1.0", "com.keldra.gymora"));
    expect(bilan.totalFiches).toBe(16);
    const copie = valeur(await store.lireMeta(CLE_SAUVEGARDE_PREVENTIVE)) as Record<string, unknown>;
    expect(copie).toMatchObject({
      cree_le_utc: bilan.horodatageIso,
      version_avant_maj: "2.1.0",
      identifiant_paquet: "com.keldra.gymora",
      total_fiches: 16,
      structure: null,
      comptes_nb: 1,
    });
    const tables = copie["tables"] as Record<string, { id: string }[]>;
    expect(Object.keys(tables)).toEqual(TABLES_FICHES);
    expect(tables[premiere.table]?.map((e) => e.id)).toContain(pratique.id);
    expect(valeur(await store.latest(1))).toMatchObject([
      { utilisateur: "gerant", action: "SAUVEGARDE_PREVENTIVE_MAJ", cible: "2.1.0", details: "16 fiche(s) protégées", horodatage: bilan.horodatageIso },
    ]);

    // The next copy replaces this one.
    valeur(await store.clearSamples("gerant"));
    horloge.avancer(1000);
    expect(valeur(await store.sauvegarderAvantMiseAJour("gerant", "2.1.0", "com.keldra.gymora")).totalFiches).toBe(1);
    expect(valeur(await store.lireMeta(CLE_SAUVEGARDE_PREVENTIVE))).toMatchObject({ total_fiches: 1 });
    expect(valeur(await store.verify()).intact).toBe(true);
  });
});
