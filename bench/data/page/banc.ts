// Measurements run inside the browser; the runner calls them one by one and prints them.

import { moduleParTable, ouvrirStore, type Enregistrement, type Store } from "../../../ui/src/data/index";
import { sceller, texteChaine } from "../../../ui/src/data/journal/chaine";
import type { EntreeJournal } from "../../../ui/src/data/journal/types";
import { enregistrementCaisse, valeursCaisse } from "../../commun/caisse";
import { ouvrirBrut, transactionFinie } from "../../commun/indexeddb";
import { TOUS, listeVisible, preparerListe as preparerVisible } from "../../../ui/src/workspace/module/listeVisible";

const TABLE = "caisse_salle_fitness";

async function storeNeuf(nom: string): Promise<Store> {
  const r = await ouvrirStore({ nomBase: nom });
  if (!r.ok) throw new Error(r.message);
  return r.valeur;
}

/** Writes many rows in few transactions: preparation only, not measured. */
async function remplir(base: IDBDatabase, table: string, lignes: readonly unknown[]): Promise<void> {
  for (let debut = 0; debut < lignes.length; debut += 10_000) {
    const tx = base.transaction(table, "readwrite");
    const magasin = tx.objectStore(table);
    for (const ligne of lignes.slice(debut, debut + 10_000)) magasin.put(ligne);
    await transactionFinie(tx);
  }
}

let tour = 0;
let storeUpserts: Store | undefined;
let baseReference: IDBDatabase | undefined;

/** The reference: one record put with plain IndexedDB in its own durable transaction. */
async function putBrut(ligne: Record<string, unknown>): Promise<number> {
  const base = baseReference as IDBDatabase;
  const debut = performance.now();
  const tx = base.transaction(TABLE, "readwrite", { durability: "strict" });
  tx.objectStore(TABLE).put(ligne);
  await transactionFinie(tx);
  return performance.now() - debut;
}

async function upsertChrono(store: Store, valeurs: Record<string, unknown>): Promise<{ ms: number; fiche: Enregistrement }> {
  const debut = performance.now();
  const r = await store.upsert(TABLE, valeurs, "banc");
  const ms = performance.now() - debut;
  if (!r.ok) throw new Error(r.message);
  return { ms, fiche: r.valeur };
}

/**
 * Upserts through the store, each its own transaction with its journal entry, alternating
 * one by one with the reference so that both see the same machine load: first creations as
 * the form makes them (the store gives the id) against plain inserts, then the same records
 * saved back after an edit, as read with their version, against plain puts replacing a record.
 */
async function upserts(
  nombre: number,
): Promise<{ insertions: number; creations: number; remplacements: number; modifications: number }> {
  storeUpserts ??= await storeNeuf("banc_upserts");
  if (!baseReference) {
    (await storeNeuf("banc_reference")).fermer();
    baseReference = await ouvrirBrut("banc_reference");
  }
  const prefixe = `u${tour++}`;
  const totaux = { insertions: 0, creations: 0, remplacements: 0, modifications: 0 };
  const lignes = Array.from({ length: nombre }, (_, i) => enregistrementCaisse(i, prefixe));
  const creees: Enregistrement[] = [];
  for (const [i, ligne] of lignes.entries()) {
    totaux.insertions += await putBrut(ligne);
    const valeurs = valeursCaisse(i);
    const { ms, fiche } = await upsertChrono(storeUpserts, valeurs);
    totaux.creations += ms;
    creees.push(fiche);
  }
  for (const [i, fiche] of creees.entries()) {
    totaux.remplacements += await putBrut({ ...lignes[i], statut: "Réglée", version_enregistrement: 2 });
    const { op_uuid: _op, ...lue } = fiche;
    totaux.modifications += (await upsertChrono(storeUpserts, { ...lue, statut: "Réglée" })).ms;
  }
  return totaux;
}

let storeJournal: Store | undefined;
let textesChaines: string[] = [];

async function preparerJournal(nombre: number): Promise<number> {
  storeJournal = await storeNeuf("banc_journal");
  const entrees: EntreeJournal[] = [];
  const depart = Date.UTC(2026, 0, 1);
  let precedent: EntreeJournal | undefined;
  for (let i = 0; i < nombre; i++) {
    const demande = { utilisateur: "gerant", action: "MODIFICATION", cible: `${TABLE}:${i}`, details: `version=${i}` };
    precedent = await sceller(demande, precedent, new Date(depart + i), crypto.randomUUID());
    entrees.push(precedent);
  }
  const base = await ouvrirBrut("banc_journal");
  await remplir(base, "journal", entrees);
  base.close();
  textesChaines = entrees.map(texteChaine);
  return entrees.length;
}

async function verification(): Promise<{ ms: number; intact: boolean; total: number }> {
  if (!storeJournal) throw new Error("journal non préparé");
  const debut = performance.now();
  const r = await storeJournal.verify();
  const ms = performance.now() - debut;
  if (!r.ok) throw new Error(r.message);
  return { ms, intact: r.valeur.intact, total: r.valeur.total };
}

/** The reference: hashing the same chained texts with WebCrypto alone. */
async function hachageSeul(): Promise<number> {
  const encodeur = new TextEncoder();
  const debut = performance.now();
  await Promise.all(textesChaines.map((t) => crypto.subtle.digest("SHA-256", encodeur.encode(t))));
  return performance.now() - debut;
}

/** Where the time of verification goes: reading every entry, without hashing. */
async function lectureJournalSeule(): Promise<number> {
  const base = await ouvrirBrut("banc_journal");
  const debut = performance.now();
  await new Promise((resoudre, rejeter) => {
    const demande = base.transaction("journal").objectStore("journal").getAll();
    demande.onsuccess = () => resoudre(demande.result);
    demande.onerror = () => rejeter(demande.error);
  });
  const ms = performance.now() - debut;
  base.close();
  return ms;
}

let storeListe: Store | undefined;

async function preparerListe(nombre: number): Promise<number> {
  storeListe = await storeNeuf("banc_liste");
  const base = await ouvrirBrut("banc_liste");
  await remplir(base, TABLE, Array.from({ length: nombre }, (_, i) => enregistrementCaisse(i, "l")));
  base.close();
  return nombre;
}

async function liste(recherche: string): Promise<{ ms: number; visibles: number }> {
  if (!storeListe) throw new Error("liste non préparée");
  const debut = performance.now();
  const r = await storeListe.lireTable(TABLE);
  if (!r.ok) throw new Error(r.message);
  const module = moduleParTable(TABLE);
  if (!module) throw new Error(`table inconnue : ${TABLE}`);
  const visibles = listeVisible(module, preparerVisible(r.valeur), {
    recherche,
    filtre: TOUS,
    tri: { colonne: "date_operation", sens: "desc" },
  });
  return { ms: performance.now() - debut, visibles: visibles.length };
}

/** The reference: reading the table alone. */
async function lectureSeule(): Promise<number> {
  if (!storeListe) throw new Error("liste non préparée");
  const debut = performance.now();
  const r = await storeListe.lireTable(TABLE);
  if (!r.ok) throw new Error(r.message);
  return performance.now() - debut;
}

Object.assign(window, {
  banc: { upserts, preparerJournal, verification, hachageSeul, lectureJournalSeule, preparerListe, liste, lectureSeule },
});
document.title = "prêt";
