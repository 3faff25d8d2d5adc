// Reads from the store everything the shared snapshot is built from, in one pass.
import { CLE_STRUCTURE, TABLES_FICHES, type ProfilStructure, type Resultat, type Store } from "../../data";
import { CLE_INVITATIONS } from "../../access";
import { construireSnapshot, type SnapshotWifi } from "./snapshot";

export interface EnUsage {
  structure: ProfilStructure;
  invitations: readonly object[];
}

export async function lireSnapshot(store: Store, enUsage: EnUsage): Promise<Resultat<SnapshotWifi>> {
  const [tables, comptes, structure, invitations, marqueurs] = await Promise.all([
    Promise.all(TABLES_FICHES.map((table) => store.lireTable(table))),
    store.listerComptes(),
    store.lireParametre(CLE_STRUCTURE),
    store.lireMeta(CLE_INVITATIONS),
    store.readMarkers(),
  ]);
  const lues: Record<string, object[]> = {};
  for (const [i, lue] of tables.entries()) {
    if (!lue.ok) return lue;
    lues[TABLES_FICHES[i]!] = lue.valeur;
  }
  if (!comptes.ok) return comptes;
  if (!structure.ok) return structure;
  if (!invitations.ok) return invitations;
  if (!marqueurs.ok) return marqueurs;
  return {
    ok: true,
    valeur: construireSnapshot({
      tables: lues,
      comptes: comptes.valeur,
      structureStockee: structure.valeur,
      structureEnUsage: enUsage.structure,
      invitationsStockees: invitations.valeur,
      invitationsEnMemoire: enUsage.invitations,
      marqueurs: marqueurs.valeur,
    }),
  };
}
