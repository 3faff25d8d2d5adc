// Visits, reminders and cash closings have no module screen, yet they must leave and reach a
// device by every road the modules' records take.
import { describe, expect, it } from "vitest";
import { lireSnapshot } from "../collab/partage/lectureSnapshot";
import { tablesDuServeur } from "../collab/client/lecture";
import { PROFIL_STRUCTURE_DEFAUT, TABLE_CLOTURES, TABLE_PASSAGES, TABLE_RELANCES, type Store } from "../data";
import { storeDeTest, valeur } from "../data/store-de-test";
import { preparerSauvegarde, restaurerSauvegarde } from "./sauvegarde/operations";
import { importerPaquet, preparerPaquet } from "./sync/echange";

const FICHES = [
  { table: TABLE_PASSAGES, valeurs: { id: "p1", numero_carte: "ABO-2026-4817", resultat: "valide" } },
  { table: TABLE_RELANCES, valeurs: { id: "r1", abonnement_id: "a1", genre: "echeance" } },
  { table: TABLE_CLOTURES, valeurs: { id: "c1", jour: "2026-12-14", total: 45000 } },
];

async function sourceRemplie(): Promise<Store> {
  const { store } = await storeDeTest();
  for (const { table, valeurs } of FICHES) valeur(await store.upsert(table, valeurs, "awa"));
  return store;
}

async function attendreFiches(store: Store) {
  for (const { table, valeurs } of FICHES) {
    expect(valeur(await store.lireTable(table))).toEqual([expect.objectContaining(valeurs)]);
  }
}

describe("tables annexes sur chaque chemin des fiches", () => {
  it("une sauvegarde chiffrée les emporte et une restauration les remet", async () => {
    const source = await sourceRemplie();
    const fichier = valeur(await preparerSauvegarde(source, "phrase secrète"));
    const { store: cible } = await storeDeTest();
    const bilan = valeur(await restaurerSauvegarde(cible, fichier.octets, "phrase secrète", "awa"));
    expect(bilan).toMatchObject({ tables: 5 });
    await attendreFiches(cible);
  });

  it("un paquet de synchronisation les emporte et l'import les écrit", async () => {
    const source = await sourceRemplie();
    const { texte } = valeur(await preparerPaquet(source, "poste", new Date()));
    const { store: cible } = await storeDeTest();
    valeur(await importerPaquet(cible, texte, "awa"));
    await attendreFiches(cible);
  });

  it("le partage Wi-Fi les met dans l'instantané que lisent les téléphones", async () => {
    const source = await sourceRemplie();
    const snapshot = valeur(await lireSnapshot(source, { structure: PROFIL_STRUCTURE_DEFAUT, invitations: [] }));
    const lues = tablesDuServeur(snapshot.tables);
    for (const { table, valeurs } of FICHES) expect(lues[table]).toEqual([expect.objectContaining(valeurs)]);
  });
});
