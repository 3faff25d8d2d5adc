import { describe, expect, it } from "vitest";
import { moduleParId, type Store } from "../../data";
import { storeDeTest, valeur } from "../../data/store-de-test";
import { sourceLocale } from "./sourceLocale";

const ouvert = (store: Store) => async () => ({ ok: true as const, valeur: store });

const CAISSE = moduleParId("module5")!;

describe("source de l'appareil maître", () => {
  it("sépare les fiches réelles des fiches d'entraînement", async () => {
    const { store } = await storeDeTest();
    const reelle = sourceLocale(ouvert(store), CAISSE, "patron", false);
    const pratique = sourceLocale(ouvert(store), CAISSE, "patron", true);
    expect((await reelle.sauvegarder({ numero_ticket: "R1" }, 1)).statut).toBe("accepte");
    const entrainement = await pratique.sauvegarder({ numero_ticket: "P1" }, 1);
    expect(entrainement.enregistrement).toMatchObject({ numero_ticket: "P1", est_formation: true, version_enregistrement: 1 });

    const lues = async (source: typeof reelle) => valeur(await source.charger()).map((e) => e["numero_ticket"]);
    expect(await lues(reelle)).toEqual(["R1"]);
    expect(await lues(pratique)).toEqual(["P1"]);
    // The practice save writes no journal entry; the real one does.
    expect(valeur(await store.latest()).map((e) => e.action)).toEqual(["CREATION"]);
  });

  it("une nouvelle sauvegarde d'une fiche crée une nouvelle version", async () => {
    const { store } = await storeDeTest();
    const source = sourceLocale(ouvert(store), CAISSE, "patron", false);
    const premiere = await source.sauvegarder({ numero_ticket: "T1" }, 1);
    const id = premiere.enregistrement!["id"];
    const seconde = await source.sauvegarder({ id, numero_ticket: "T1" }, 1);
    expect(seconde.enregistrement).toMatchObject({ id, version_enregistrement: 2 });
  });

  it("supprime plusieurs fiches en une fois, avec une seule entrée de journal", async () => {
    const { store } = await storeDeTest();
    const source = sourceLocale(ouvert(store), CAISSE, "gerant", false);
    const ids: string[] = [];
    for (const n of [1, 2, 3, 4]) ids.push(String((await source.sauvegarder({ numero_ticket: `T${n}` }, 1)).enregistrement!["id"]));
    expect(await source.supprimer(ids.slice(0, 3))).toEqual({ ok: true });
    expect(valeur(await source.charger()).map((e) => e.id)).toEqual([ids[3]]);
    const [derniere] = valeur(await store.latest());
    expect(derniere).toMatchObject({ action: "SUPPRESSION_GROUPEE", cible: CAISSE.table, details: "nb=3", utilisateur: "gerant" });
    expect(valeur(await store.readMarkers())).toHaveLength(3);
  });

  it("rapporte une base qui ne s'ouvre pas", async () => {
    const fermee = async () => ({ ok: false as const, message: "Ouverture de la base locale impossible : refus" });
    const source = sourceLocale(fermee, CAISSE, "patron", false);
    expect(await source.charger()).toEqual({ ok: false, message: "Ouverture de la base locale impossible : refus" });
    expect(await source.sauvegarder({}, 1)).toEqual({ statut: "refuse", message: "Ouverture de la base locale impossible : refus" });
    expect((await source.supprimer(["a"])).ok).toBe(false);
  });

  it("rapporte l'échec du magasin au lieu de le lancer", async () => {
    const { store } = await storeDeTest();
    store.fermer();
    const source = sourceLocale(ouvert(store), CAISSE, "patron", false);
    const chargement = await source.charger();
    expect(chargement.ok).toBe(false);
    expect((await source.sauvegarder({ numero_ticket: "X" }, 1)).statut).toBe("refuse");
    expect((await source.supprimer(["a"])).ok).toBe(false);
  });
});
