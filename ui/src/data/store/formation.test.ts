import { describe, expect, it } from "vitest";
import { storeDeTest, valeur } from "../store-de-test";

describe("training results", () => {
  it("are written over the one of the same id, read back, and leave the journal and the markers alone", async () => {
    const { store } = await storeDeTest();
    const premier = { id: "Awa::module5", apprenant_id: "Awa", module_id: "module5", etat: "en_cours", note: 8, reference: "CERT-FIT-MODULE5-0001" };
    valeur(await store.modifierResultatFormation(premier.id, () => premier));
    valeur(await store.modifierResultatFormation(premier.id, () => ({ ...premier, etat: "reussi", note: 16, date_reussite: "14/12/2026" })));
    valeur(await store.modifierResultatFormation("Awa::module1", () => ({ ...premier, id: "Awa::module1", module_id: "module1" })));

    const lus = valeur(await store.lireResultatsFormation());
    expect(lus).toHaveLength(2);
    expect(lus).toContainEqual({ ...premier, etat: "reussi", note: 16, date_reussite: "14/12/2026" });
    expect(valeur(await store.latest())).toEqual([]);
    expect(valeur(await store.readMarkers())).toEqual([]);
  });

  it("a result without an id is refused with a message", async () => {
    const { store } = await storeDeTest();
    const ecrit = await store.modifierResultatFormation("", () => ({ id: "" }));
    expect(ecrit).toEqual({ ok: false, message: expect.stringMatching(/^Enregistrement du résultat de formation impossible : /) });
    expect(valeur(await store.lireResultatsFormation())).toEqual([]);
  });
});
