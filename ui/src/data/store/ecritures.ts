// Record upsert and bulk delete, each one transaction with its markers and journal entry.

import { estTableModule } from "../catalogue/catalogue";
import type { ValeursEnregistrement } from "../catalogue/types";
import { Perime, type Base, type TransactionEcriture } from "./base";
import {
  construireEnregistrement,
  estObjet,
  identifiantOuNouveau,
  type Enregistrement,
} from "./enregistrement";
import { ErreurDonnees } from "./erreurs";
import { CLE_MARQUEURS, fusionnerMarqueurs, lireListeMarqueurs, retirerMarqueur } from "./marqueurs";
import { TABLE_META } from "./schema";

export function verifierTable(table: unknown): string {
  if (!estTableModule(table)) throw new ErreurDonnees(`la table « ${String(table)} » n'existe pas.`);
  return table;
}

function memeVersion(a: Enregistrement | undefined, b: Enregistrement | undefined): boolean {
  if (!a || !b) return a === b;
  return a.op_uuid === b.op_uuid && a.version_enregistrement === b.version_enregistrement && a.modifie_le === b.modifie_le;
}

export async function lireMarqueursStockes(tx: TransactionEcriture) {
  const entree = (await tx.objectStore(TABLE_META).get(CLE_MARQUEURS)) as { valeur?: unknown } | undefined;
  return lireListeMarqueurs(entree?.valeur);
}

export function ecrireMarqueurs(tx: TransactionEcriture, valeur: unknown): Promise<unknown> {
  return tx.objectStore(TABLE_META).put({ cle: CLE_MARQUEURS, valeur });
}

/**
 * Creates or updates a record. Replaying an operation already applied (same id and
 * `op_uuid`) returns the stored record and writes nothing.
 */
export function upsert(
  base: Base,
  table: string,
  valeurs: ValeursEnregistrement,
  utilisateur: string,
  pratique = false,
): Promise<Enregistrement> {
  verifierTable(table);
  if (!estObjet(valeurs)) throw new ErreurDonnees("les valeurs de la fiche sont illisibles.");
  const id = identifiantOuNouveau(valeurs["id"], "identifiant de fiche");
  const opUuid = identifiantOuNouveau(valeurs["op_uuid"], "identifiant d'opération");
  return base.journaliser([table], async (tx) => {
    const existant = (await tx.objectStore(table).get(id)) as Enregistrement | undefined;
    if (existant && existant.op_uuid === opUuid) return { immediat: existant, resultat: existant };
    const enregistrement = construireEnregistrement(existant, valeurs, {
      id,
      op_uuid: opUuid,
      maintenant: base.horloge().toISOString(),
      pratique,
    });
    return {
      resultat: enregistrement,
      entree: pratique
        ? undefined
        : {
            utilisateur,
            action: existant ? "MODIFICATION" : "CREATION",
            cible: `${table}:${id}`,
            details: `version=${enregistrement.version_enregistrement}`,
          },
      ecrire: async (txe) => {
        const actuel = (await txe.objectStore(table).get(id)) as Enregistrement | undefined;
        if (!memeVersion(actuel, existant)) throw new Perime();
        await txe.objectStore(table).put(enregistrement);
        if (pratique) return;
        const sansMarqueur = retirerMarqueur(await lireMarqueursStockes(txe), table, id);
        if (sansMarqueur) await ecrireMarqueurs(txe, sansMarqueur);
      },
    };
  });
}

/** Deletes records and leaves one deletion marker per id given; returns the number of ids given. */
export async function deleteMany(base: Base, table: string, ids: readonly string[], utilisateur: string): Promise<number> {
  verifierTable(table);
  if (ids.length === 0) return 0;
  return base.journaliser([table], async () => ({
    resultat: ids.length,
    entree: { utilisateur, action: "SUPPRESSION_GROUPEE", cible: table, details: `nb=${ids.length}` },
    ecrire: async (tx) => {
      const maintenant = base.horloge().toISOString();
      await Promise.all(ids.map((id) => tx.objectStore(table).delete(id)));
      const nouveaux = ids.map((id) => ({ table, id, deleted_at: maintenant, deleted_by: utilisateur }));
      await ecrireMarqueurs(tx, fusionnerMarqueurs(await lireMarqueursStockes(tx), nouveaux));
    },
  }));
}
