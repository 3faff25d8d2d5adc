// Practice records kept apart from the real data, checked reader by reader: every reader of a store
// holding real and practice records must give exactly what it gives over the real records alone.
// Each store also holds a deleted record of each kind, so that deletion markers are looked at too.
import { describe, expect, it } from "vitest";
import { CATALOGUE, PROFIL_STRUCTURE_DEFAUT, type DefinitionModule, type Store } from "../data";
import { horlogeManuelle, storeDeTest, valeur } from "../data/store-de-test";
import { lireSnapshot } from "../collab/partage/lectureSnapshot";
import { composerDocument, contenuSynthese } from "../documents";
import { texteCsv } from "../documents/csv/ecriture";
import { preparerSauvegarde } from "../safety/sauvegarde";
import { dechiffrer } from "../safety/sauvegarde/chiffrement";
import { lireEnveloppe } from "../safety/sauvegarde/enveloppe";
import { preparerPaquet } from "../safety/sync/echange";
import { documentListe } from "../workspace/module/documents";
import { cartesIndicateurs } from "../workspace/module/indicateurs";
import { sourceLocale } from "../workspace/module/sourceLocale";
import { lireTablesSynthese } from "../workspace/shell/accueil/tablesSynthese";
import { compterModules } from "../workspace/shell/donnees/comptage";
import { lireEtatFormation } from "./stockage";

const INSTANT = new Date("2026-12-01T22:00:00.000Z");
const DATE = "01/12/2026";
const STRUCTURE = PROFIL_STRUCTURE_DEFAUT;

/** The module's first sample, made recognisable in the list's first column. */
function fiche(module: DefinitionModule, id: string, marque: string) {
  const premiereColonne = module.colonnes[0] as string;
  return { ...module.exemples[0], id, op_uuid: `op-${id}`, [premiereColonne]: `${marque}-${module.id}` };
}

/**
 * "reel": one real record per module and one deleted; "mixte": the same, then one practice record
 * per module and one deleted; "fuite": the same as "mixte" but written as real records, which is
 * what any reader would see if the practice flag were ignored.
 */
type Contenu = "reel" | "mixte" | "fuite";

async function storeRempli(contenu: Contenu): Promise<Store> {
  const { store } = await storeDeTest(horlogeManuelle().lire);
  for (const module of CATALOGUE) {
    valeur(await store.upsert(module.table, fiche(module, `reelle-${module.id}`, "REEL"), "gerant"));
    valeur(await store.upsert(module.table, fiche(module, `reelle-supprimee-${module.id}`, "REEL-SUPPRIMEE"), "gerant"));
    valeur(await store.deleteMany(module.table, [`reelle-supprimee-${module.id}`], "gerant"));
  }
  if (contenu === "reel") return store;
  const pratique = contenu === "mixte";
  for (const module of CATALOGUE) {
    valeur(await store.upsert(module.table, fiche(module, `essai-${module.id}`, "ESSAI"), "eleve", pratique));
    valeur(await store.upsert(module.table, fiche(module, `essai-supprime-${module.id}`, "ESSAI-SUPPRIME"), "eleve", pratique));
    valeur(await store.deleteMany(module.table, [`essai-supprime-${module.id}`], "eleve"));
  }
  return store;
}

async function listeOperationnelle(store: Store, module: DefinitionModule) {
  return valeur(await sourceLocale(async () => ({ ok: true, valeur: store }), module, "gerant", false).charger());
}

/** What each reader gives, one entry per module id (and, for some, entries over the whole store). */
type Lecteur = (store: Store) => Promise<Record<string, unknown>>;

async function parModule(lire: (module: DefinitionModule) => Promise<unknown> | unknown): Promise<Record<string, unknown>> {
  const vu: Record<string, unknown> = {};
  for (const module of CATALOGUE) vu[module.id] = await lire(module);
  return vu;
}

/** A table of records and the markers of that table, as an exchanged document carries them. */
function tablesEtMarqueurs(document: { tables: Record<string, unknown>; tombstones: unknown[] }) {
  return Object.fromEntries(
    CATALOGUE.map((m) => [m.id, { fiches: document.tables[m.table], marqueurs: document.tombstones.filter((t) => (t as { table: string }).table === m.table) }]),
  );
}

const LECTEURS: [string, Lecteur][] = [
  ["la liste d'un module en mode opérationnel", (store) => parModule((m) => listeOperationnelle(store, m))],
  ["les indicateurs clés d'un module", (store) => parModule(async (m) => cartesIndicateurs(m, await listeOperationnelle(store, m), "FCFA"))],
  [
    "les comptes du tableau de bord",
    async (store) => {
      const comptes = valeur(await compterModules(store));
      return parModule((m) => comptes[m.id]);
    },
  ],
  ["l'export CSV de la liste", (store) => parModule(async (m) => texteCsv(m, await listeOperationnelle(store, m)))],
  [
    "le document de la liste",
    (store) =>
      parModule(async (m) => {
        const { cibles, titre, type } = documentListe(m, await listeOperationnelle(store, m));
        return composerDocument({ module: m, structure: STRUCTURE, devise: "FCFA", cibles, titre, type, orientation: "portrait", date: DATE });
      }),
  ],
  [
    "le rapport de synthèse du tableau de bord",
    async (store) => {
      const tables = valeur(await lireTablesSynthese({ ok: true, valeur: store }));
      const contenu = contenuSynthese({ tables, structure: STRUCTURE, estCollaborateur: false, date: DATE }, "portrait");
      const vu: Record<string, unknown> = { paires: contenu.pairesFiche, totaux: contenu.lignesTotaux };
      for (const [i, module] of CATALOGUE.entries()) vu[module.id] = contenu.lignes?.[i];
      return vu;
    },
  ],
  [
    "le paquet de synchronisation",
    async (store) => {
      const paquet = valeur(await preparerPaquet(store, "poste-caisse", INSTANT));
      return { suppressions: paquet.suppressions, ...tablesEtMarqueurs(JSON.parse(paquet.texte)) };
    },
  ],
  [
    "l'instantané partagé en Wi-Fi",
    async (store) => tablesEtMarqueurs(valeur(await lireSnapshot(store, { structure: STRUCTURE, invitations: [] }))),
  ],
];

describe("isolation des fiches d'entraînement", () => {
  it.each(LECTEURS)("%s ne voit que les fiches réelles", async (_lecteur, lire) => {
    const [reel, mixte, fuite] = await Promise.all((["reel", "mixte", "fuite"] as const).map(async (c) => lire(await storeRempli(c))));
    expect(mixte).toEqual(reel);
    // The fixture shows a leak in every module: the same records kept as real ones change what is read.
    for (const module of CATALOGUE) expect(fuite[module.id], module.id).not.toEqual(reel[module.id]);
  });

  it("la sauvegarde chiffrée emporte aussi les fiches d'entraînement, marquées comme telles", async () => {
    const store = await storeRempli("mixte");
    const { octets } = valeur(await preparerSauvegarde(store, "phrase-secrete", INSTANT));
    const charge = (await dechiffrer(lireEnveloppe(octets)!, "phrase-secrete")) as Record<string, { id: string; est_formation: boolean }[]>;
    for (const module of CATALOGUE) {
      expect(charge[module.table]!.map(({ id, est_formation }) => [id, est_formation]).sort()).toEqual([
        [`essai-${module.id}`, true],
        [`reelle-${module.id}`, false],
      ]);
    }
  });

  it("l'écran de formation compte les fiches d'entraînement seules", async () => {
    const store = await storeRempli("mixte");
    const etat = valeur(await lireEtatFormation(store, "Awa Mabiala", CATALOGUE));
    expect(etat.pratique).toEqual(Object.fromEntries(CATALOGUE.map((m) => [m.id, 1])));
  });
});
