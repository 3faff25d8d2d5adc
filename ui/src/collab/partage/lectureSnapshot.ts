// Reads from the store everything the shared snapshot is built from, in one pass.
import { CLE_STRUCTURE, TABLES_FICHES, type ProfilStructure, type Resultat, type Store } from "../../data";
import { CLE_INVITATIONS } from "../../access";
import { CLE_TARIFS_FORMULES } from "../../data/catalogue/formules";
import { construireSnapshot, type SnapshotWifi } from "./snapshot";

export interface EnUsage {
  structure: ProfilStructure;
  invitations: readonly object[];
}

/** Settings a coach's phone needs as the owner saved them: a renewal proposes the same prices and lengths. */
const PARAMETRES_PARTAGES: readonly string[] = [CLE_TARIFS_FORMULES];

export async function lireSnapshot(store: Store, enUsage: EnUsage): Promise<Resultat<SnapshotWifi>> {
  const [tables, comptes, structure, invitations, marqueurs, parametres] = await Promise.all([
    Promise.all(TABLES_FICHES.map((table) => store.lireTable(table))),
    store.listerComptes(),
    store.lireParametre(CLE_STRUCTURE),
    store.lireMeta(CLE_INVITATIONS),
    store.readMarkers(),
    Promise.all(PARAMETRES_PARTAGES.map((cle) => store.lireParametre(cle))),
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
  const partages: Record<string, unknown> = {};
  for (const [i, lu] of parametres.entries()) {
    if (!lu.ok) return lu;
    partages[PARAMETRES_PARTAGES[i]!] = lu.valeur;
  }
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
      parametres: partages,
    }),
  };
}
