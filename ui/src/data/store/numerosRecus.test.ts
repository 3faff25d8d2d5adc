import { describe, expect, it } from "vitest";
import { horlogeManuelle, storeDeTest, valeur } from "../store-de-test";
import { CLE_NUMEROS_RECUS, fusionnerNumeros } from "./numerosRecus";

describe("receipt numbers", () => {
  it("follow each other, stay with their payment and are never given twice", async () => {
    const horloge = horlogeManuelle("2026-12-14T10:00:00.000Z");
    const { store, autreStore } = await storeDeTest(horloge.lire);
    expect(valeur(await store.numeroRecu("caisse:a"))).toBe("2026-000001");
    expect(valeur(await store.numeroRecu("caisse:b"))).toBe("2026-000002");
    // Printed again: the same number, and the counter does not move.
    expect(valeur(await store.numeroRecu("caisse:a"))).toBe("2026-000001");
    expect(valeur(await store.numeroRecu("abonnes:c"))).toBe("2026-000003");

    // A deleted payment's number stays taken.
    valeur(await store.deleteMany("caisse_salle_fitness", ["a"], "gerant"));
    expect(valeur(await store.numeroRecu("caisse:d"))).toBe("2026-000004");

    // Two tabs asking at the same moment get two numbers.
    const autre = await autreStore();
    const ensemble = await Promise.all([store.numeroRecu("caisse:e"), autre.numeroRecu("caisse:f"), store.numeroRecu("caisse:g")]);
    expect(new Set(ensemble.map(valeur))).toEqual(new Set(["2026-000005", "2026-000006", "2026-000007"]));

    horloge.avancer(30 * 24 * 3600 * 1000);
    expect(valeur(await store.numeroRecu("caisse:h"))).toBe("2027-000001");
    expect(valeur(await store.numeroRecu("caisse:b"))).toBe("2026-000002");
  });

  it("never reuses a given number when the stored counter is behind or unreadable", async () => {
    const horloge = horlogeManuelle("2026-03-01T10:00:00.000Z");
    const { store } = await storeDeTest(horloge.lire);
    valeur(await store.ecrireMeta(CLE_NUMEROS_RECUS, { compteurs: { "2026": "abc" }, attribues: { "caisse:x": "2026-000041", "caisse:y": 7 } }));
    expect(valeur(await store.numeroRecu("caisse:z"))).toBe("2026-000042");
    expect(valeur(await store.numeroRecu("caisse:x"))).toBe("2026-000041");
  });

  it.each([
    [
      "a backup's numbers join this device's, each year's counter the higher",
      { compteurs: { "2025": 9, "2026": 3 }, attribues: { "caisse:a": "2026-000003" } },
      { compteurs: { "2026": 7 }, attribues: { "caisse:b": "2026-000007" } },
      { compteurs: { "2025": 9, "2026": 7 }, attribues: { "caisse:a": "2026-000003", "caisse:b": "2026-000007" } },
    ],
    [
      "a payment numbered on both sides keeps this device's number",
      { compteurs: { "2026": 2 }, attribues: { "caisse:a": "2026-000002" } },
      { compteurs: { "2026": 5 }, attribues: { "caisse:a": "2026-000005" } },
      { compteurs: { "2026": 5 }, attribues: { "caisse:a": "2026-000002" } },
    ],
    ["nothing here yet", undefined, { compteurs: { "2026": 4 }, attribues: {} }, { compteurs: { "2026": 4 }, attribues: {} }],
    ["a damaged backup value adds nothing", { compteurs: { "2026": 4 }, attribues: {} }, { compteurs: "x", attribues: [1] }, { compteurs: { "2026": 4 }, attribues: {} }],
  ])("%s", (_cas, ici, recus, attendu) => {
    expect(fusionnerNumeros(ici, recus)).toEqual(attendu);
  });
});
