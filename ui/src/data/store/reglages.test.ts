import { afterEach, describe, expect, it, vi } from "vitest";
import { PROFIL_STRUCTURE_DEFAUT } from "../structure";
import { storeDeTest, valeur } from "../store-de-test";

describe("comptes, paramètres et méta", () => {
  it("enregistre et relit les comptes", async () => {
    const { store } = await storeDeTest();
    const compte = { id: "c1", identifiant: "gerant", role: "proprietaire", actif: true, pin_hash: "ab" };
    expect(valeur(await store.enregistrerCompte(compte))).toEqual(compte);
    valeur(await store.enregistrerCompte({ ...compte, actif: false }));
    expect(valeur(await store.listerComptes())).toEqual([{ ...compte, actif: false }]);
    expect(await store.enregistrerCompte({ ...compte, id: "" })).toEqual({
      ok: false,
      message: "Enregistrement du compte impossible : identifiant de compte invalide.",
    });
  });

  it("lit le profil de la structure sur ses défauts", async () => {
    const { store } = await storeDeTest();
    expect(valeur(await store.lireProfilStructure())).toEqual(PROFIL_STRUCTURE_DEFAUT);
    valeur(await store.ecrireParametre("structure", { nomOrganisme: "Salle Olympe" }));
    expect(valeur(await store.lireProfilStructure())).toEqual({ ...PROFIL_STRUCTURE_DEFAUT, nomOrganisme: "Salle Olympe" });
    const enregistre = valeur(await store.enregistrerProfilStructure({ ...PROFIL_STRUCTURE_DEFAUT, villeSignature: "Pointe-Noire" }));
    expect(valeur(await store.lireParametre("structure"))).toEqual(enregistre);
  });

  it("garde les valeurs de méta telles quelles", async () => {
    const { store } = await storeDeTest();
    expect(valeur(await store.lireMeta("invitations_equipe"))).toBeUndefined();
    valeur(await store.ecrireMeta("invitations_equipe", [{ code: "ABC123" }]));
    expect(valeur(await store.lireMeta("invitations_equipe"))).toEqual([{ code: "ABC123" }]);
  });
});

describe("durabilité et erreurs", () => {
  afterEach(() => vi.restoreAllMocks());

  it("ouvre toute transaction d'écriture en durabilité stricte", async () => {
    const { store } = await storeDeTest();
    const ouvertures = vi.spyOn(IDBDatabase.prototype, "transaction");
    valeur(await store.upsert("abonnes_salle_fitness", { id: "a" }, "gerant"));
    valeur(await store.upsert("abonnes_salle_fitness", { id: "b" }, "gerant", true));
    valeur(await store.deleteMany("abonnes_salle_fitness", ["a"], "gerant"));
    valeur(await store.mergeMarkers([{ table: "t", id: "x" }]));
    valeur(await store.applyMarkers([{ table: "abonnes_salle_fitness", id: "b" }], "poste2"));
    valeur(await store.loadSamples("gerant"));
    valeur(await store.clearSamples("gerant"));
    valeur(await store.append("gerant", "A", "c", "d"));
    valeur(await store.enregistrerCompte({ id: "c", identifiant: "g", role: "gerant", actif: true }));
    valeur(await store.ecrireParametre("p", 1));
    valeur(await store.enregistrerProfilStructure(PROFIL_STRUCTURE_DEFAUT));
    valeur(await store.ecrireMeta("m", 1));
    const ecritures = ouvertures.mock.calls.filter(([, mode]) => mode === "readwrite");
    expect(ecritures.length).toBeGreaterThanOrEqual(12);
    for (const [, , options] of ecritures) expect(options).toEqual({ durability: "strict" });
  });

  it("rend un message au lieu d'une exception quand la base est fermée", async () => {
    const { store } = await storeDeTest();
    store.fermer();
    const message = "la base locale a été fermée ; rechargez l'application.";
    expect(await store.upsert("abonnes_salle_fitness", {}, "gerant")).toEqual({ ok: false, message: `Enregistrement impossible : ${message}` });
    expect(await store.lireTable("abonnes_salle_fitness")).toEqual({ ok: false, message: `Lecture impossible : ${message}` });
    expect(await store.verify()).toEqual({ ok: false, message: `Vérification du journal impossible : ${message}` });
    expect(await store.append("g", "A", "c", "d")).toEqual({ ok: false, message: `Écriture du journal impossible : ${message}` });
  });
});
