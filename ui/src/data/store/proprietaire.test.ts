import { describe, expect, it } from "vitest";
import { PROFIL_STRUCTURE_DEFAUT, type ProfilStructure } from "../structure";
import { requete, storeDeTest, valeur } from "../store-de-test";

const PROPRIETAIRE = { id: "c1", identifiant: "Patron", role: "proprietaire", actif: true, sel_hex: "00", pin_hash_hex: "ab" };
const PROFIL: ProfilStructure = { ...PROFIL_STRUCTURE_DEFAUT, nomOrganisme: "Salle Olympe" };

async function contenu(base: IDBDatabase) {
  const tx = base.transaction(["comptes", "parametres", "journal"]);
  const [comptes, parametres, journal] = await Promise.all(
    ["comptes", "parametres", "journal"].map((table) => requete(tx.objectStore(table).getAll())),
  );
  return { comptes, parametres, journal };
}

describe("owner creation", () => {
  it("writes the account, the profile and the INITIALISATION entry together", async () => {
    const { store } = await storeDeTest();
    expect(valeur(await store.creerProprietaire(PROPRIETAIRE, PROFIL))).toEqual({ cree: true, compte: PROPRIETAIRE, structure: PROFIL });
    expect(valeur(await store.listerComptes())).toEqual([PROPRIETAIRE]);
    expect(valeur(await store.lireProfilStructure())).toEqual(PROFIL);
    expect(valeur(await store.latest())).toMatchObject([
      { utilisateur: "Patron", action: "INITIALISATION", cible: "appareil_maitre", details: "Salle Olympe" },
    ]);
    expect(valeur(await store.verify())).toEqual({ intact: true, total: 1 });
  });

  it("a write the engine refuses leaves no owner, no profile and no entry", async () => {
    const { store, brut } = await storeDeTest();
    // The account goes in first; the profile then fails to be stored, which must undo it.
    const illisible = { ...PROFIL, logo: () => "non clonable" } as ProfilStructure;
    const resultat = await store.creerProprietaire(PROPRIETAIRE, illisible);
    expect(resultat).toEqual({
      ok: false,
      message: "Création du compte Propriétaire impossible : une valeur ne peut pas être enregistrée telle quelle.",
    });
    expect(await contenu(await brut())).toEqual({ comptes: [], parametres: [], journal: [] });
    // The device can still be set up afterwards, on an intact journal.
    expect(valeur(await store.creerProprietaire(PROPRIETAIRE, PROFIL)).cree).toBe(true);
    expect(valeur(await store.verify())).toEqual({ intact: true, total: 1 });
  });

  it("a device set up meanwhile from another tab gets no second owner", async () => {
    const { store, autreStore } = await storeDeTest();
    valeur(await (await autreStore()).creerProprietaire(PROPRIETAIRE, PROFIL));
    expect(valeur(await store.creerProprietaire({ ...PROPRIETAIRE, id: "c2", identifiant: "Autre" }, PROFIL_STRUCTURE_DEFAUT))).toEqual({
      cree: false,
    });
    expect(valeur(await store.listerComptes())).toEqual([PROPRIETAIRE]);
    expect(valeur(await store.lireProfilStructure()).nomOrganisme).toBe("Salle Olympe");
    expect(valeur(await store.latest())).toHaveLength(1);
  });
});
