// The one place where module records and the deletion-marker list are written, so that one rule
// holds whatever the path (form, CSV, samples, restore, packet, conflict, Wi-Fi): a stored record
// never keeps its own deletion marker. A device holding both would send them together, and the
// device receiving both would delete its newer copy to put this old one back.

import { TABLES_FICHES } from "../catalogue/catalogue";
import type { TransactionEcriture } from "./base";
import { CLE_MARQUEURS, clePaire, estMarqueur, fusionnerMarqueurs, lireListeStockee, retirerMarqueurs } from "./marqueurs";
import { TABLE_META } from "./schema";

export interface Place {
  table: string;
  id: string;
}

export interface EcritureFiches {
  /** Records stored, each replacing the one with its id. */
  mises?: readonly { table: string; fiche: { readonly id: string } }[];
  /** Records removed; an id without a record is passed over. */
  retraits?: readonly Place[];
  /** Markers merged into the list; one whose record is still stored after this write is left out. */
  marqueurs?: readonly unknown[];
}

// A value the engine refuses throws at once; as a rejection it joins the other requests, which the
// abort then fails, instead of leaving them unheard.
const mettre = async (tx: TransactionEcriture, table: string, fiche: unknown) => tx.objectStore(table).put(fiche);

/**
 * Writes records and markers in the caller's transaction, which covers `meta` and the tables of
 * the records and of the incoming markers. Record writes go out before anything is awaited, after
 * the requests the caller already made (a table emptied for a restore comes first). Gives the
 * marker list as stored afterwards; it is rewritten only when it changes.
 */
export async function ecrireFichesEtMarqueurs(tx: TransactionEcriture, ecriture: EcritureFiches): Promise<readonly unknown[]> {
  const { mises = [], retraits = [], marqueurs = [] } = ecriture;
  const ecritures = [
    ...retraits.map(({ table, id }) => tx.objectStore(table).delete(id)),
    ...mises.map(({ table, fiche }) => mettre(tx, table, fiche)),
  ];
  const stockees = new Set(mises.map(({ table, fiche }) => clePaire({ table, id: fiche.id })));
  const retirees = new Set(retraits.map(clePaire));
  const entrants = marqueurs.filter(estMarqueur);
  // A received marker may name a record this device holds at a later version: asked after the
  // writes above, so the answer is the state this transaction leaves.
  const aVerifier = new Map<string, Place>();
  for (const { table, id } of entrants) {
    const cle = clePaire({ table, id });
    if (TABLES_FICHES.includes(table) && id !== "" && !stockees.has(cle) && !retirees.has(cle)) aVerifier.set(cle, { table, id });
  }
  const verifiees = [...aVerifier.entries()];
  const [, presences, entree] = await Promise.all([
    Promise.all(ecritures),
    Promise.all(verifiees.map(([, { table, id }]) => tx.objectStore(table).getKey(id))),
    tx.objectStore(TABLE_META).get(CLE_MARQUEURS) as Promise<{ valeur?: unknown } | undefined>,
  ]);
  verifiees.forEach(([cle], i) => {
    if (presences[i] !== undefined) stockees.add(cle);
  });
  const liste = lireListeStockee(entree?.valeur);
  const fusion = entrants.length > 0 ? fusionnerMarqueurs(liste, entrants) : liste;
  const finale = retirerMarqueurs(fusion, stockees) ?? fusion;
  if (finale !== liste) await tx.objectStore(TABLE_META).put({ cle: CLE_MARQUEURS, valeur: finale });
  return finale;
}
