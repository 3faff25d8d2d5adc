import { describe, expect, it } from "vitest";
import { storeDeTest, valeur } from "../store-de-test";

const ID = "Awa::module5";
const compter = (stocke: unknown) => ({ id: ID, essais: ((stocke as { essais?: number } | undefined)?.essais ?? 0) + 1 });

describe("a training result changed from the stored one", () => {
  it("sees every change committed before it, even from another tab at the same moment", async () => {
    const { store, autreStore } = await storeDeTest();
    const autre = await autreStore();
    await Promise.all([store, autre, store, autre].map((s) => s.modifierResultatFormation(ID, compter)));
    expect(valeur(await store.lireResultatsFormation())).toEqual([{ id: ID, essais: 4 }]);
  });

  it("writes nothing when the result made has another id", async () => {
    const { store } = await storeDeTest();
    const ecrit = await store.modifierResultatFormation(ID, () => ({ id: "Autre::module5" }));
    expect(ecrit).toEqual({ ok: false, message: expect.stringMatching(/^Enregistrement du résultat de formation impossible : /) });
    expect(valeur(await store.lireResultatsFormation())).toEqual([]);
  });
});
