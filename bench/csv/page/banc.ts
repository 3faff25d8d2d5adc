// Measurements run inside the browser; the runner calls them one by one and prints them.
// The import runs exactly as the module screen runs it, over the real store of a fresh database.

import { moduleParId, ouvrirStore, type Enregistrement, type Store } from "../../../ui/src/data/index";
import { lireImportCsv, texteCsv } from "../../../ui/src/documents/index";
import { cederLaMain, importerCsv } from "../../../ui/src/workspace/module/echangeCsv";
import { sourceLocale } from "../../../ui/src/workspace/module/sourceLocale";

const ABONNEMENTS = moduleParId("module1")!;
const FORMULES = ABONNEMENTS.champs.find((c) => c.cle === "formule_gym")!.options!;
const STATUTS = ABONNEMENTS.champs.find((c) => c.cle === "statut")!.options!;
const NOMS = ["M. Arsène Mabiala", "Mme Grâce Nkounkou", "M. Fabrice Moukoko", "Mme Prisca Malonga", "M. Rodrigue Ngoma"];

/** A module 1 file of `n` subscriptions, as the "CSV" tool writes it. */
function fichier(n: number): string {
  const fiches = Array.from({ length: n }, (_, i) => ({
    // Every other row leaves its code to the import, as a file typed in a spreadsheet may.
    code_abonne: i % 2 === 0 ? `ABO-2026-${String(i).padStart(5, "0")}` : "",
    date_debut: `${String((i % 28) + 1).padStart(2, "0")}/11/2026`,
    nom_client: NOMS[i % NOMS.length],
    telephone_client: `+242 06 ${String(100_000 + i).slice(-6)}`,
    formule_gym: FORMULES[i % FORMULES.length],
    date_echeance: `${String((i % 28) + 1).padStart(2, "0")}/12/2026`,
    montant_attendu: 15000,
    montant_verse: (i % 4) * 5000,
    reste_a_payer: 15000 - (i % 4) * 5000,
    statut: STATUTS[i % STATUTS.length],
    observations: `Créneau du soir; casier n°${i} · "habitué"`,
  }));
  return texteCsv(ABONNEMENTS, fiches as unknown as Enregistrement[]);
}

let tour = 0;
async function storeNeuf(): Promise<Store> {
  const r = await ouvrirStore({ nomBase: `banc-csv-${Date.now()}-${tour++}` });
  if (!r.ok) throw new Error(r.message);
  return r.valeur;
}

/** The longest main-thread task seen while `travail` runs. */
async function avecTachesLongues<T>(travail: () => Promise<T>): Promise<{ resultat: T; plusLongue: number }> {
  let plusLongue = 0;
  const observateur = new PerformanceObserver((liste) => {
    for (const tache of liste.getEntries()) plusLongue = Math.max(plusLongue, tache.duration);
  });
  observateur.observe({ type: "longtask", buffered: false });
  const resultat = await travail();
  await new Promise((r) => setTimeout(r, 100));
  observateur.disconnect();
  return { resultat, plusLongue };
}

async function importer(n: number) {
  const octets = new TextEncoder().encode(fichier(n)).buffer;
  const store = await storeNeuf();
  const source = sourceLocale(async () => ({ ok: true, valeur: store }), ABONNEMENTS, "banc", false);
  let etapes = 0;
  const debut = performance.now();
  const { resultat, plusLongue } = await avecTachesLongues(() =>
    importerCsv({
      module: ABONNEMENTS,
      peutEcrire: () => true,
      lireOctets: async () => octets,
      creer: (lignes) => source.creerPlusieurs(lignes),
      progression: () => etapes++,
      ceder: cederLaMain,
      maintenant: new Date(),
    }),
  );
  const ms = performance.now() - debut;
  const journal = await store.verify();
  const lues = await store.lireTable(ABONNEMENTS.table);
  store.fermer();
  if (!resultat.ok || resultat.ecrites !== n) throw new Error(resultat.message);
  if (!journal.ok || !journal.valeur.intact || journal.valeur.total !== n) throw new Error("journal incomplet après l'import");
  if (!lues.ok || lues.valeur.length !== n) throw new Error("fiches manquantes après l'import");
  if (new Set(lues.valeur.map((e) => e["code_abonne"])).size !== n) throw new Error("codes répétés après l'import");
  return { ms, plusLongue, etapes };
}

/** The reference: the same records through the store's own upsert, one call each. */
async function upsertsUnParUn(n: number) {
  const lecture = await lireImportCsv(ABONNEMENTS, fichier(n), new Date(), { ceder: cederLaMain, progression: () => {} });
  if (!lecture.ok) throw new Error(lecture.message);
  const store = await storeNeuf();
  const debut = performance.now();
  for (const ligne of lecture.lignes) {
    const r = await store.upsert(ABONNEMENTS.table, ligne, "banc");
    if (!r.ok) throw new Error(r.message);
  }
  const ms = performance.now() - debut;
  store.fermer();
  return { ms };
}

declare global {
  interface Window {
    banc: Record<string, (...args: never[]) => unknown>;
  }
}
window.banc = { importer, upsertsUnParUn };
document.title = "prêt";
