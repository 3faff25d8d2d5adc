import { describe, expect, it } from "vitest";
import { droitsDe, type Droits } from "../../../access";
import { storeDeTest, valeur } from "../../../data/store-de-test";
import { lancerExemples, MESSAGE_SANS_COMPTE, refusRole } from "./exemples";
import { compteDeTest as compte } from "../../../access/compte-de-test";


describe("sample records from a screen", () => {
  it.each([
    ["no one signed in", null, [], MESSAGE_SANS_COMPTE],
    ["a reader", "lecteur", [], refusRole("lecteur")],
    ["a manager on the settings screen", "gestionnaire", ["peutGererParametres"], refusRole("gestionnaire")],
  ] as const)("%s is refused with a message and nothing is written", async (_cas, role, exiges, message) => {
    const { store } = await storeDeTest();
    const contexte = { store: { ok: true as const, valeur: store }, compte: role ? compte(role) : null, droits: droitsDe(role) };
    for (const operation of ["charger", "effacer"] as const) {
      expect(await lancerExemples(contexte, operation, exiges as readonly (keyof Droits)[])).toEqual({ ok: false, message });
    }
    expect(valeur(await store.latest())).toEqual([]);
  });

  it("the rights are those given when it runs, not when the button was drawn", async () => {
    const { store } = await storeDeTest();
    const contexte = { store: { ok: true as const, valeur: store }, compte: compte("proprietaire"), droits: droitsDe("proprietaire") };
    expect(valeur(await lancerExemples(contexte, "charger", ["peutGererParametres"]))).toBe(15);
    const lecteur = { ...contexte, compte: compte("lecteur"), droits: droitsDe("lecteur") };
    expect(await lancerExemples(lecteur, "effacer")).toEqual({ ok: false, message: refusRole("lecteur") });
    expect(valeur(await store.latest()).map((e) => [e.utilisateur, e.action])).toEqual([["proprietaire", "GENERATION_EXEMPLES"]]);
  });

  it("without a store it answers the store's message", async () => {
    const message = "Ouverture de la base locale impossible : la base locale a refusé l'opération.";
    const contexte = { store: { ok: false as const, message }, compte: compte("proprietaire"), droits: droitsDe("proprietaire") };
    expect(await lancerExemples(contexte, "charger")).toEqual({ ok: false, message });
  });
});
