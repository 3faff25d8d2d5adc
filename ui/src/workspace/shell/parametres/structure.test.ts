import { describe, expect, it } from "vitest";
import { droitsDe, type Compte } from "../../../access";
import { PROFIL_STRUCTURE_DEFAUT, profilAvecPays } from "../../../data";
import { storeDeTest, valeur } from "../../../data/store-de-test";
import { enregistrerStructure, refusParametres } from "./structure";

const compte = (role: string) => ({ id: `c-${role}`, identifiant: role, role, actif: true }) as unknown as Compte;

describe("identity save from the settings", () => {
  it("stores the profile with the new country's mention and one MAJ_PARAMETRES entry", async () => {
    const { store } = await storeDeTest();
    const profil = { ...profilAvecPays({ ...PROFIL_STRUCTURE_DEFAUT }, "CD"), nomOrganisme: "Salle Olympe" };
    const resultat = await enregistrerStructure({ store: { ok: true, valeur: store }, compte: compte("proprietaire"), droits: droitsDe("proprietaire") }, profil);
    expect(valeur(resultat)).toMatchObject({ paysCode: "CD", devise: "CDF", mentionsDroite: "République démocratique du Congo\nDevise : CDF (CDF)" });
    expect(valeur(await store.lireProfilStructure())).toEqual(valeur(resultat));
    expect(valeur(await store.latest())).toMatchObject([
      { utilisateur: "proprietaire", action: "MAJ_PARAMETRES", cible: "structure", details: "Salle Olympe" },
    ]);
  });

  it("refuses, without writing, an account whose role may not manage the settings when the save runs", async () => {
    const { store } = await storeDeTest();
    const resultat = await enregistrerStructure(
      { store: { ok: true, valeur: store }, compte: compte("gestionnaire"), droits: droitsDe("gestionnaire") },
      { ...PROFIL_STRUCTURE_DEFAUT, nomOrganisme: "Autre" },
    );
    expect(resultat).toEqual({ ok: false, message: refusParametres("gestionnaire") });
    expect(valeur(await store.lireProfilStructure()).nomOrganisme).toBe("Mon Entreprise");
    expect(valeur(await store.latest())).toEqual([]);
  });
});
