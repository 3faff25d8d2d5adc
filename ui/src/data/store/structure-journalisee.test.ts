import { describe, expect, it } from "vitest";
import { PROFIL_STRUCTURE_DEFAUT, type ProfilStructure } from "../structure";
import { storeDeTest, valeur } from "../store-de-test";

const PROFIL: ProfilStructure = { ...PROFIL_STRUCTURE_DEFAUT, nomOrganisme: "Salle Olympe" };

describe("organisation profile saved from the settings", () => {
  it("stores the profile and chains one MAJ_PARAMETRES entry naming the organisation", async () => {
    const { store } = await storeDeTest();
    valeur(await store.enregistrerStructure(PROFIL, "Patron"));
    expect(valeur(await store.lireProfilStructure())).toEqual(PROFIL);
    expect(valeur(await store.latest())).toMatchObject([
      { utilisateur: "Patron", action: "MAJ_PARAMETRES", cible: "structure", details: "Salle Olympe" },
    ]);
    expect(valeur(await store.verify())).toEqual({ intact: true, total: 1 });
  });

  it("a profile the engine refuses leaves neither the profile nor an entry", async () => {
    const { store } = await storeDeTest();
    const illisible = { ...PROFIL, logo: () => "non clonable" } as ProfilStructure;
    expect((await store.enregistrerStructure(illisible, "Patron")).ok).toBe(false);
    expect(valeur(await store.lireProfilStructure())).toEqual(PROFIL_STRUCTURE_DEFAUT);
    expect(valeur(await store.latest())).toEqual([]);
  });
});
