// The copy of every record taken before an update is handed to the installer: read in one
// transaction, then stored in `meta` with its "SAUVEGARDE_PREVENTIVE_MAJ" entry in another, both
// written or neither. Only the latest copy is kept; the program never reads it back, it is there
// for a technician should an installer go wrong.

import { TABLES_FICHES } from "../catalogue/catalogue";
import { CLE_STRUCTURE } from "../structure";
import type { Base } from "./base";
import { journaliser, sansEtat } from "./ecriture-journalisee";
import { TABLE_COMPTES, TABLE_META, TABLE_PARAMETRES } from "./schema";

export const CLE_SAUVEGARDE_PREVENTIVE = "sauvegarde_preventive_avant_maj";

export interface BilanSauvegardePreventive {
  totalFiches: number;
  horodatageIso: string;
}

export async function sauvegarderAvantMiseAJour(
  base: Base,
  utilisateur: string,
  versionAvantMaj: string,
  identifiantPaquet: string,
): Promise<BilanSauvegardePreventive> {
  const { tables, structure, comptesNb } = await base.lire([...TABLES_FICHES, TABLE_PARAMETRES, TABLE_COMPTES], async (tx) => {
    const [listes, parametre, comptes] = await Promise.all([
      Promise.all(TABLES_FICHES.map((table) => tx.objectStore(table).getAll())),
      tx.objectStore(TABLE_PARAMETRES).get(CLE_STRUCTURE) as Promise<{ valeur?: unknown } | undefined>,
      tx.objectStore(TABLE_COMPTES).count(),
    ]);
    return {
      tables: Object.fromEntries(TABLES_FICHES.map((table, i) => [table, listes[i] ?? []])),
      structure: parametre?.valeur ?? null,
      comptesNb: comptes,
    };
  });
  const totalFiches = Object.values(tables).reduce((total, liste) => total + liste.length, 0);
  const { resultat } = await journaliser(
    base,
    sansEtat([], (instant) => ({
      resultat: { totalFiches, horodatageIso: instant },
      entree: { utilisateur, action: "SAUVEGARDE_PREVENTIVE_MAJ", cible: versionAvantMaj, details: `${totalFiches} fiche(s) protégées` },
      ecrire: (tx) =>
        tx.objectStore(TABLE_META).put({
          cle: CLE_SAUVEGARDE_PREVENTIVE,
          valeur: {
            cree_le_utc: instant,
            version_avant_maj: versionAvantMaj,
            identifiant_paquet: identifiantPaquet,
            total_fiches: totalFiches,
            structure,
            comptes_nb: comptesNb,
            tables,
          },
        }),
    })),
  );
  return resultat;
}
