import { describe, expect, it } from "vitest";
import { horlogeManuelle, storeDeTest, valeur } from "../store-de-test";
import { CLE_NUMEROS_RECUS } from "./numerosRecus";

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
});
