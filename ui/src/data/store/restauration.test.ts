import { describe, expect, it } from "vitest";
import { CATALOGUE } from "../catalogue/catalogue";
import { PROFIL_STRUCTURE_DEFAUT } from "../structure";
import { storeDeTest, valeur } from "../store-de-test";
import type { Store } from "./store";

async function etat(store: Store) {
  const tables = await Promise.all(CATALOGUE.map(async (m) => valeur(await store.lireTable(m.table))));
  return { tables, structure: valeur(await store.lireProfilStructure()), journal: valeur(await store.latest()) };
}

const fiche = (id: string, extra: Record<string, unknown> = {}) => ({ id, nom: `Fiche ${id}`, ...extra });

describe("restoring a backup into the store", () => {
  it("replaces the tables given, the profile, and chains one RESTAURATION_SAUVEGARDE entry", async () => {
    const { store } = await storeDeTest();
    valeur(await store.loadSamples("Patron"));
    const [premier, deuxieme] = CATALOGUE;
    const bilan = valeur(
      await store.restaurerSauvegarde(
        {
          tables: [
            { table: premier!.table, enregistrements: [fiche("a"), fiche("b")] },
            { table: deuxieme!.table, enregistrements: [] },
          ],
          structure: { nomOrganisme: "Salle Olympe", inconnu: 7 },
        },
        "Patron",
      ),
    );
    expect(bilan).toEqual({ tables: 2, lignes: 2 });
    const apres = await etat(store);
    expect(apres.tables[0]).toEqual([fiche("a"), fiche("b")]);
    expect(apres.tables[1]).toEqual([]);
    expect(apres.tables.slice(2).map((t) => t.length)).toEqual([3, 3, 3]);
    expect(apres.structure).toMatchObject({ nomOrganisme: "Salle Olympe", inconnu: 7, devise: "FCFA" });
    expect(apres.journal[0]).toMatchObject({ utilisateur: "Patron", action: "RESTAURATION_SAUVEGARDE", cible: "base_locale", details: "tables=2;lignes=2" });
    expect(valeur(await store.verify()).intact).toBe(true);
  });

  it("stores and counts each id once, the newest copy, and passes over a record without an id", async () => {
    const { store } = await storeDeTest();
    const [premier] = CATALOGUE;
    const copies = [
      fiche("a", { version_enregistrement: 1 }),
      fiche("b"),
      fiche("a", { version_enregistrement: 3, nom: "Plus récente" }),
      fiche("", { nom: "Sans id" }),
      { nom: "Aucun id" },
      fiche("a", { version_enregistrement: 2 }),
    ];
    const bilan = valeur(await store.restaurerSauvegarde({ tables: [{ table: premier!.table, enregistrements: copies }] }, "Patron"));
    expect(bilan).toEqual({ tables: 1, lignes: 2 });
    expect(valeur(await store.lireTable(premier!.table))).toEqual([fiche("a", { version_enregistrement: 3, nom: "Plus récente" }), fiche("b")]);
    expect(valeur(await store.latest())[0]?.details).toBe("tables=1;lignes=2");
  });

  it("a record refused in the fourth table leaves all five tables, the profile and the journal as they were", async () => {
    const { store } = await storeDeTest();
    valeur(await store.loadSamples("Patron"));
    valeur(await store.enregistrerStructure({ ...PROFIL_STRUCTURE_DEFAUT, nomOrganisme: "Avant" }, "Patron"));
    const avant = await etat(store);
    const tables = CATALOGUE.map((m, rang) => ({
      table: m.table,
      // The engine refuses to store a function: the write fails after three tables were replaced.
      enregistrements: rang === 3 ? [fiche("x", { illisible: () => 0 })] : [fiche(`nouveau-${rang}`)],
    }));
    const resultat = await store.restaurerSauvegarde({ tables, structure: { nomOrganisme: "Après" } }, "Patron");
    expect(resultat.ok).toBe(false);
    expect(await etat(store)).toEqual(avant);
  });
});
