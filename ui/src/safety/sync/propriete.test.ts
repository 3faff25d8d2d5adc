// Two devices editing, deleting and exchanging packets both ways in a random order: whatever
// the order, a record disappears only with its deletion marker, versions never go back, and a
// conflict is raised only for equal versions with different content. Then two rounds of crossed
// exchanges (both export, both import) leave both devices with the same records.
import { describe, expect, it } from "vitest";
import { droitsDe, type Compte } from "../../access";
import type { FicheRecue, Store } from "../../data";
import { storeDeTest, valeur } from "../../data/store-de-test";
import { resoudreConflit } from "../conflits/resolution";
import { versionDe, type Conflit } from "../conflits/conflit";
import { importerPaquet, preparerPaquet } from "./echange";

const TABLES = ["abonnes_salle_fitness", "caisse_salle_fitness"];
const IDS = ["r1", "r2", "r3", "r4", "r5"];
const NOMS = ["Mabiala", "Nkounkou", "Okemba"];
const ETAPES = 250;

/** A small seeded generator (mulberry32), so that a failing run can be replayed. */
function generateur(graine: number) {
  let etat = graine >>> 0;
  const suivant = () => {
    etat = (etat + 0x6d2b79f5) >>> 0;
    let t = etat;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return { suivant, parmi: <T,>(liste: readonly T[]): T => liste[Math.floor(suivant() * liste.length)] as T };
}

const proprietaire: Compte = {
  id: "p",
  identifiant: "proprietaire",
  nom_affiche: "p",
  nom_complet: "p",
  role: "proprietaire",
  sel_hex: "",
  pin_hash_hex: "",
  actif: true,
  cree_le: "",
};

type Etat = Map<string, FicheRecue>;

async function lireEtat(store: Store): Promise<Etat> {
  const etat: Etat = new Map();
  for (const table of TABLES) for (const fiche of valeur(await store.lireTable(table))) etat.set(`${table}|${fiche.id}`, fiche);
  return etat;
}

const sansEcritureLocale = (fiche: FicheRecue) => JSON.stringify({ ...fiche, modifie_le: undefined, op_uuid: undefined });

async function verifierPas(store: Store, avant: Etat, contexte: string): Promise<Etat> {
  const apres = await lireEtat(store);
  const marques = new Set(valeur(await store.readMarkers()).map((m) => `${m.table}|${m.id}`));
  for (const [cle, fiche] of avant) {
    const actuelle = apres.get(cle);
    if (!actuelle) expect(marques.has(cle), `${contexte} : ${cle} perdue sans marqueur`).toBe(true);
    else expect(versionDe(actuelle), `${contexte} : version de ${cle}`).toBeGreaterThanOrEqual(versionDe(fiche));
  }
  return apres;
}

describe("échanges de paquets entre deux appareils", () => {
  it.each([1, 2, 3, 4, 5, 6])("graine %i", async (graine) => {
    const hasard = generateur(graine);
    const appareils = [(await storeDeTest()).store, (await storeDeTest()).store];
    const etats: Etat[] = [new Map(), new Map()];
    let conflitsVus = 0;

    for (let etape = 0; etape < ETAPES; etape++) {
      const n = hasard.parmi([0, 1]);
      const store = appareils[n]!;
      const table = hasard.parmi(TABLES);
      const id = hasard.parmi(IDS);
      const tirage = hasard.suivant();
      const contexte = `graine ${graine}, étape ${etape}, appareil ${n}`;

      if (tirage < 0.45) {
        valeur(await store.upsert(table, { id, nom_client: hasard.parmi(NOMS) }, "proprietaire"));
      } else if (tirage < 0.6) {
        valeur(await store.deleteMany(table, [id], "proprietaire"));
        etats[n]!.delete(`${table}|${id}`);
      } else {
        const source = appareils[1 - n]!;
        const paquet = valeur(await preparerPaquet(source, `poste-${1 - n}`, new Date()));
        const bilan = valeur(await importerPaquet(store, paquet.texte, "proprietaire"));
        etats[n] = await verifierPas(store, etats[n]!, `${contexte}, import`);
        for (const conflit of bilan.conflits) {
          expect(versionDe(conflit.local)).toBe(versionDe(conflit.distant));
          expect(sansEcritureLocale(conflit.local)).not.toBe(sansEcritureLocale(conflit.distant));
          expect(conflit.local).toEqual(etats[n]!.get(`${conflit.table}|${conflit.id}`));
        }
        conflitsVus += bilan.conflits.length;
        await resoudreAuHasard(store, bilan.conflits, hasard.suivant);
      }
      etats[n] = await verifierPas(store, etats[n]!, contexte);
    }
    expect(conflitsVus).toBeGreaterThan(0);

    // One device settles the conflicts the crossing raises, the other puts them off: the next
    // crossing carries the settled version over.
    for (let tour = 1; tour <= 2; tour++) {
      const paquets = await Promise.all(appareils.map(async (store, n) => valeur(await preparerPaquet(store, `poste-${n}`, new Date())).texte));
      for (const n of [0, 1]) {
        const store = appareils[n]!;
        const bilan = valeur(await importerPaquet(store, paquets[1 - n]!, "proprietaire"));
        etats[n] = await verifierPas(store, etats[n]!, `graine ${graine}, croisement ${tour}, appareil ${n}`);
        if (n === 0) await resoudreTous(store, bilan.conflits);
        etats[n] = await verifierPas(store, etats[n]!, `graine ${graine}, croisement ${tour}, appareil ${n}, conflits`);
      }
    }
    // Equal versions that differ only in when and by which operation each side wrote them are the same record.
    const contenus = async (store: Store) => [...(await lireEtat(store)).entries()].map(([cle, fiche]) => `${cle} ${sansEcritureLocale(fiche)}`).sort();
    expect(await contenus(appareils[0]!), `graine ${graine} : mêmes fiches des deux côtés`).toEqual(await contenus(appareils[1]!));
  });
});

async function resoudreTous(store: Store, conflits: readonly Conflit[]) {
  const contexte = { store: { ok: true as const, valeur: store }, compte: proprietaire, droits: droitsDe("proprietaire") };
  for (const conflit of conflits) expect((await resoudreConflit(contexte, conflit, "local")).ok).toBe(true);
}

/** Some conflicts are settled one way or the other, the rest put off. */
async function resoudreAuHasard(store: Store, conflits: readonly Conflit[], suivant: () => number) {
  const contexte = { store: { ok: true as const, valeur: store }, compte: proprietaire, droits: droitsDe("proprietaire") };
  for (const conflit of conflits) {
    const tirage = suivant();
    if (tirage < 0.2) return;
    const resultat = await resoudreConflit(contexte, conflit, tirage < 0.6 ? "local" : "distant");
    expect(resultat.ok).toBe(true);
  }
}
