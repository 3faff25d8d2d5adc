import { describe, expect, it } from "vitest";
import { HASH_INITIAL, sceller } from "../journal/chaine";
import type { EntreeJournal } from "../journal/types";
import { IDBFactory } from "fake-indexeddb";
import { horlogeManuelle, requete, storeDeTest, valeur } from "../store-de-test";
import { Base } from "./base";
import { append, latest, verify } from "./journal-audit";

async function journalRempli(nombre: number) {
  const horloge = horlogeManuelle();
  const outils = await storeDeTest(horloge.lire);
  for (let i = 0; i < nombre; i++) {
    valeur(await outils.store.append("gerant", "MAJ_PARAMETRES", "structure", `n=${i}`));
    horloge.avancer(7);
  }
  return outils;
}

async function entreesBrutes(base: IDBDatabase): Promise<EntreeJournal[]> {
  return requete(base.transaction("journal").objectStore("journal").index("horodatage").getAll());
}

describe("journal d'audit", () => {
  it("scelle la première entrée sur 64 zéros et enchaîne les suivantes", async () => {
    const { store } = await storeDeTest();
    const premiere = valeur(await store.append("proprietaire", "INITIALISATION", "appareil_maitre", "Salle Olympe"));
    expect(premiere).toMatchObject({ utilisateur: "proprietaire", action: "INITIALISATION", hash_precedent: HASH_INITIAL });
    expect(premiere.hash_courant).toMatch(/^[0-9a-f]{64}$/);
    const seconde = valeur(await store.append("gerant", "MAJ_PARAMETRES", "structure", "a|b"));
    expect(seconde.hash_precedent).toBe(premiere.hash_courant);
    expect(valeur(await store.verify())).toEqual({ intact: true, total: 2 });
    expect(valeur(await store.verify())).toEqual({ intact: true, total: 2 });
  });

  it("tient pour intact un journal vide", async () => {
    const { store } = await storeDeTest();
    expect(valeur(await store.verify())).toEqual({ intact: true, total: 0 });
  });

  it("garde l'ordre d'ajout dans une même milliseconde et quand l'horloge recule", async () => {
    const horloge = horlogeManuelle();
    const { store } = await storeDeTest(horloge.lire);
    const ecrites: EntreeJournal[] = [];
    for (let i = 0; i < 5; i++) ecrites.push(valeur(await store.append("gerant", "A", "c", String(i))));
    horloge.avancer(-60_000);
    ecrites.push(valeur(await store.append("gerant", "A", "c", "recul")));
    const horodatages = ecrites.map((e) => e.horodatage);
    expect(new Set(horodatages).size).toBe(6);
    expect([...horodatages].sort()).toEqual(horodatages);
    expect(valeur(await store.latest()).map((e) => e.details)).toEqual(["recul", "4", "3", "2", "1", "0"]);
    expect(valeur(await store.verify())).toEqual({ intact: true, total: 6 });
  });

  it("donne les 80 plus récentes, la vérification couvrant tout", async () => {
    const { store } = await journalRempli(100);
    const recentes = valeur(await store.latest(80));
    expect(recentes).toHaveLength(80);
    expect(recentes[0]?.details).toBe("n=99");
    expect(recentes.at(-1)?.details).toBe("n=20");
    expect(valeur(await store.verify())).toEqual({ intact: true, total: 100 });
  });

  it.each([["utilisateur"], ["action"], ["cible"], ["details"], ["hash_courant"]] as const)(
    "détecte la modification du champ %s d'une entrée stockée",
    async (champ) => {
      const { store, brut } = await journalRempli(6);
      const base = await brut();
      const cible = (await entreesBrutes(base))[3] as EntreeJournal;
      await requete(base.transaction("journal", "readwrite").objectStore("journal").put({ ...cible, [champ]: "modifié" }));
      expect(valeur(await store.verify())).toEqual({ intact: false, total: 6, anomalieIndex: 3 });
    },
  );

  it("détecte la suppression d'une entrée à la position de la suivante", async () => {
    const { store, brut } = await journalRempli(6);
    const base = await brut();
    const cible = (await entreesBrutes(base))[2] as EntreeJournal;
    await requete(base.transaction("journal", "readwrite").objectStore("journal").delete(cible.id));
    expect(valeur(await store.verify())).toEqual({ intact: false, total: 5, anomalieIndex: 2 });
  });

  it("détecte une entrée insérée entre deux autres, même correctement scellée", async () => {
    const { store, brut } = await journalRempli(4);
    const base = await brut();
    const [, deuxieme] = (await entreesBrutes(base)) as [EntreeJournal, EntreeJournal];
    const instant = new Date(Date.parse(deuxieme.horodatage) + 1);
    const intruse = await sceller({ utilisateur: "x", action: "A", cible: "c", details: "faux" }, deuxieme, instant, "intruse");
    await requete(base.transaction("journal", "readwrite").objectStore("journal").add(intruse));
    expect(valeur(await store.verify())).toEqual({ intact: false, total: 5, anomalieIndex: 3 });
  });
});

describe("vérification par lots", () => {
  it.each([[10], [9], [1], [0]])("lit %d entrées par lots de 3 sans en perdre ni en doubler", async (nombre) => {
    const horloge = horlogeManuelle();
    const base = await Base.ouvrir({ fabrique: new IDBFactory(), nomBase: "lots", horloge: horloge.lire });
    for (let i = 0; i < nombre; i++) await append(base, "gerant", "A", "c", String(i));
    expect(await verify(base, 3)).toEqual({ intact: true, total: nombre });
    if (nombre < 9) return;
    const [, , , , quatrieme] = await latest(base, nombre);
    await base.ecrire(["journal"], (tx) => tx.objectStore("journal").put({ ...quatrieme, details: "falsifié" }));
    expect(await verify(base, 3)).toEqual({ intact: false, total: nombre, anomalieIndex: nombre - 5 });
  });

  it("suit une chaîne d'un lot à l'autre et situe dans l'ordre de la chaîne une rupture du deuxième lot", async () => {
    const horloge = horlogeManuelle();
    const base = await Base.ouvrir({ fabrique: new IDBFactory(), nomBase: "lots-progression", horloge: horloge.lire });
    for (let i = 0; i < 10; i++) {
      await append(base, "gerant", "A", "c", String(i));
      horloge.avancer(5);
    }
    const avancement: [number, number][] = [];
    expect(await verify(base, 3, (lues, total) => avancement.push([lues, total]))).toEqual({ intact: true, total: 10 });
    expect(avancement).toEqual([[3, 10], [6, 10], [9, 10], [10, 10]]);

    // Batches follow the identifiers, the chain follows time: the fifth identifier sits in the second batch.
    const parTemps = await latest(base, 10);
    parTemps.reverse();
    const parIdentifiant = [...parTemps].sort((a, b) => (a.id < b.id ? -1 : 1));
    const cible = parIdentifiant[4] as EntreeJournal;
    await base.ecrire(["journal"], (tx) => tx.objectStore("journal").put({ ...cible, details: "falsifié" }));
    const position = parTemps.findIndex((e) => e.id === cible.id);
    expect(await verify(base, 3)).toEqual({ intact: false, total: 10, anomalieIndex: position });
  });
});
