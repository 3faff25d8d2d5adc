import { createHash } from "node:crypto";
import { describe, expect, it, vi } from "vitest";
import { HASH_INITIAL, horodatageSuivant, sceller, sha256Hex, texteChaine, verificationChaine, verifierChaine } from "./chaine";
import type { EntreeJournal } from "./types";

const demande = (details: string) => ({ utilisateur: "gerant", action: "CREATION", cible: "t:1", details });

async function chaine(n: number): Promise<EntreeJournal[]> {
  const entrees: EntreeJournal[] = [];
  const depart = Date.parse("2026-12-01T21:56:45.113Z");
  for (let i = 0; i < n; i++) {
    entrees.push(await sceller(demande(`version=${i}`), entrees.at(-1), new Date(depart + 10 * i), `id-${i}`));
  }
  return entrees;
}

describe("empreintes", () => {
  it("hache le texte chaîné en UTF-8, en hexadécimal minuscule", async () => {
    const texte = "é|ü|€|\u{1F4AA}";
    expect(await sha256Hex(texte)).toBe(createHash("sha256").update(texte, "utf8").digest("hex"));
    expect(await sha256Hex("")).toBe("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  });

  it("donne la même empreinte sans WebCrypto (page servie en http:// sur le réseau local)", async () => {
    const texte = "é|ü|€|\u{1F4AA}";
    vi.stubGlobal("crypto", { getRandomValues: crypto.getRandomValues.bind(crypto) });
    try {
      expect(await sha256Hex(texte)).toBe(createHash("sha256").update(texte, "utf8").digest("hex"));
    } finally {
      vi.unstubAllGlobals();
    }
  });

  it("scelle la première entrée sur 64 zéros et la suivante sur la précédente", async () => {
    const [premiere, seconde] = (await chaine(2)) as [EntreeJournal, EntreeJournal];
    expect(premiere.hash_precedent).toBe(HASH_INITIAL);
    expect(premiere.hash_courant).toBe(
      createHash("sha256").update(`${HASH_INITIAL}|${premiere.horodatage}|gerant|CREATION|t:1|version=0`).digest("hex"),
    );
    expect(seconde.hash_precedent).toBe(premiere.hash_courant);
    expect(Object.keys(seconde).sort()).toEqual(
      ["action", "cible", "details", "hash_courant", "hash_precedent", "horodatage", "id", "utilisateur"],
    );
  });

  it("hache tel quel un détail contenant « | »", async () => {
    const entree = await sceller({ ...demande("a|b"), cible: "x|y" }, undefined, new Date(), "id");
    expect(texteChaine(entree)).toContain("|x|y|a|b");
    expect(await verifierChaine([entree])).toEqual({ intact: true, total: 1 });
  });
});

describe("horodatageSuivant", () => {
  it.each([
    [undefined, "2026-12-01T10:00:00.000Z", "2026-12-01T10:00:00.000Z"],
    ["2026-12-01T09:59:59.999Z", "2026-12-01T10:00:00.000Z", "2026-12-01T10:00:00.000Z"],
    ["2026-12-01T10:00:00.000Z", "2026-12-01T10:00:00.000Z", "2026-12-01T10:00:00.001Z"],
    ["2026-12-01T10:00:05.000Z", "2026-12-01T10:00:00.000Z", "2026-12-01T10:00:05.001Z"],
    ["2026-12-31T23:59:59.999Z", "2026-12-01T10:00:00.000Z", "2027-01-01T00:00:00.000Z"],
    ["illisible", "2026-12-01T10:00:00.000Z", "2026-12-01T10:00:00.000Z"],
  ])("après %s, à %s → %s", (dernier, maintenant, attendu) => {
    expect(horodatageSuivant(dernier, new Date(maintenant))).toBe(attendu);
  });
});

describe("verifierChaine", () => {
  it("tient pour intact un journal vide et une chaîne saine", async () => {
    expect(await verifierChaine([])).toEqual({ intact: true, total: 0 });
    expect(await verifierChaine(await chaine(5))).toEqual({ intact: true, total: 5 });
  });

  const champs = ["horodatage", "utilisateur", "action", "cible", "details", "hash_precedent"] as const;
  it.each(champs)("désigne l'entrée dont le champ %s a été modifié", async (champ) => {
    const entrees = await chaine(5);
    entrees[2] = { ...(entrees[2] as EntreeJournal), [champ]: "falsifié" };
    expect(await verifierChaine(entrees)).toEqual({ intact: false, total: 5, anomalieIndex: 2 });
  });

  it("désigne l'entrée qui suivait une entrée supprimée", async () => {
    const entrees = await chaine(5);
    entrees.splice(1, 1);
    expect(await verifierChaine(entrees)).toEqual({ intact: false, total: 4, anomalieIndex: 1 });
  });

  it("désigne une entrée insertée, même recalculée", async () => {
    const entrees = await chaine(4);
    const instant = new Date(Date.parse((entrees[1] as EntreeJournal).horodatage) + 5);
    const intruse = await sceller(demande("intruse"), entrees[1], instant, "intruse");
    entrees.splice(2, 0, intruse);
    expect(await verifierChaine(entrees)).toEqual({ intact: false, total: 5, anomalieIndex: 3 });
  });

  it("remet dans l'ordre de la chaîne des entrées données en désordre, à horodatage égal par identifiant", async () => {
    const entrees = await chaine(4);
    expect(await verifierChaine([...entrees].reverse())).toEqual({ intact: true, total: 4 });
    const memeInstant = async (ids: string[]) => {
      const suite: EntreeJournal[] = [];
      for (const id of ids) {
        const sansEmpreinte = { ...demande(id), id, horodatage: "2026-12-01T00:00:00.000Z", hash_precedent: suite.at(-1)?.hash_courant ?? HASH_INITIAL };
        suite.push({ ...sansEmpreinte, hash_courant: await sha256Hex(texteChaine(sansEmpreinte)) });
      }
      return suite.reverse();
    };
    expect(await verifierChaine(await memeInstant(["a", "b", "c"]))).toEqual({ intact: true, total: 3 });
    expect(await verifierChaine(await memeInstant(["b", "a", "c"]))).toEqual({ intact: false, total: 3, anomalieIndex: 0 });
  });

  it("désigne une entrée relancée sur l'empreinte précédente écrite en majuscules, même recalculée", async () => {
    const entrees = await chaine(4);
    const { id, hash_courant: _, ...reste } = entrees[2] as EntreeJournal;
    const sansEmpreinte = { ...reste, hash_precedent: reste.hash_precedent.toUpperCase() };
    entrees[2] = { id, ...sansEmpreinte, hash_courant: await sha256Hex(texteChaine(sansEmpreinte)) };
    (entrees[3] as EntreeJournal).hash_precedent = (entrees[2] as EntreeJournal).hash_courant;
    const suite = { ...(entrees[3] as EntreeJournal) };
    const { id: id3, hash_courant: __, ...reste3 } = suite;
    entrees[3] = { id: id3, ...reste3, hash_courant: await sha256Hex(texteChaine(reste3)) };
    expect(await verifierChaine(entrees)).toEqual({ intact: false, total: 4, anomalieIndex: 2 });
  });

  it("désigne une empreinte courante remplacée", async () => {
    const entrees = await chaine(3);
    entrees[2] = { ...(entrees[2] as EntreeJournal), hash_courant: "f".repeat(64) };
    expect(await verifierChaine(entrees)).toEqual({ intact: false, total: 3, anomalieIndex: 2 });
  });
});

describe("verificationChaine", () => {
  // Entries come by identifier, in no time order: 9 entries, the k-th of the chain at (5k mod 9).
  const desordre = (entrees: EntreeJournal[]) => entrees.map((_, k) => entrees[(5 * k) % entrees.length] as EntreeJournal);
  const parLots = (entrees: EntreeJournal[], taille: number) => {
    const verification = verificationChaine();
    for (let debut = 0; debut < entrees.length; debut += taille) verification.ajouter(entrees.slice(debut, debut + taille));
    return verification.conclure();
  };

  it.each([1, 2, 4, 9])("remet en ordre des lots de %i entrées et désigne la bonne entrée", async (taille) => {
    const entrees = await chaine(9);
    expect(parLots(desordre(entrees), taille)).toEqual({ intact: true, total: 9 });
    entrees[6] = { ...(entrees[6] as EntreeJournal), details: "falsifié" };
    expect(parLots(desordre(entrees), taille)).toEqual({ intact: false, total: 9, anomalieIndex: 6 });
  });
});
