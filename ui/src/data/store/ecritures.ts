// Record upsert and bulk delete, each one transaction with its markers and journal entry.

import { estTableFiches } from "../catalogue/catalogue";
import type { ValeursEnregistrement } from "../catalogue/types";
import { INCONNU, type Base } from "./base";
import { journaliser, sansEtat } from "./ecriture-journalisee";
import {
  construireEnregistrement,
  estObjet,
  identifiantOuNouveau,
  versionComparee,
  type Enregistrement,
} from "./enregistrement";
import { egalProfond } from "./egalite";
import { ErreurDonnees } from "./erreurs";
import { ecrireFichesEtMarqueurs } from "./fiches-et-marqueurs";
import type { MarqueurSuppression } from "./marqueurs";

export function verifierTable(table: unknown): string {
  if (!estTableFiches(table)) throw new ErreurDonnees(`la table « ${String(table)} » n'existe pas.`);
  return table;
}

/**
 * What the store is presumed to hold before an upsert: nothing for a new id; the values
 * themselves when they carry a version (a record read, edited and saved back); otherwise
 * unknown, and read first. The transaction checks the presumption either way.
 */
function enregistrementPresume(valeurs: ValeursEnregistrement, idFourni: boolean): Enregistrement | undefined | typeof INCONNU {
  if (!idFourni) return undefined;
  const version = valeurs["version_enregistrement"];
  if (typeof version === "number" && Number.isInteger(version) && version >= 1) {
    return { ...valeurs, op_uuid: "" } as unknown as Enregistrement;
  }
  return INCONNU;
}

/**
 * Creates or updates a record. Replaying an operation already applied (same id and
 * `op_uuid`) returns the stored record and writes nothing.
 */
export async function upsert(
  base: Base,
  table: string,
  valeurs: ValeursEnregistrement,
  utilisateur: string,
  pratique = false,
): Promise<Enregistrement> {
  verifierTable(table);
  if (!estObjet(valeurs)) throw new ErreurDonnees("les valeurs de la fiche sont illisibles.");
  const idFourni = valeurs["id"] !== undefined && valeurs["id"] !== null && valeurs["id"] !== "";
  const id = identifiantOuNouveau(valeurs["id"], "identifiant de fiche");
  const opUuid = identifiantOuNouveau(valeurs["op_uuid"], "identifiant d'opération");
  const dejaApplique = (existant: Enregistrement | undefined) => existant?.op_uuid === opUuid;
  const nouvelle = (existant: Enregistrement | undefined, maintenant: string) =>
    construireEnregistrement(existant, valeurs, { id, op_uuid: opUuid, maintenant, pratique });

  const { resultat } = await journaliser<Enregistrement | undefined, Enregistrement>(base, {
    tables: [table],
    etatPresume: enregistrementPresume(valeurs, idFourni),
    lireEtat: (tx) => tx.objectStore(table).get(id) as Promise<Enregistrement | undefined>,
    memeEtat: (presume, actuel) => !dejaApplique(actuel) && egalProfond(nouvelle(presume, ""), nouvelle(actuel, "")),
    planifier: (existant, instant) => {
      if (existant && dejaApplique(existant)) return { resultat: existant, sansEcriture: true };
      const enregistrement = nouvelle(existant, instant);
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
        ecrire: (tx) => ecrireFichesEtMarqueurs(tx, { mises: [{ table, fiche: enregistrement }] }),
      };
    },
  });
  return resultat;
}

/**
 * Deletes records and leaves one deletion marker per id given, except for practice records:
 * their ids must never reach another device. Each marker carries the version deleted (0 for an
 * id without a record). Returns the number of ids given.
 */
export async function deleteMany(base: Base, table: string, ids: readonly string[], utilisateur: string): Promise<number> {
  verifierTable(table);
  if (ids.length === 0) return 0;
  const { resultat } = await journaliser(
    base,
    sansEtat([table], (maintenant) => ({
      resultat: ids.length,
      entree: { utilisateur, action: "SUPPRESSION_GROUPEE", cible: table, details: `nb=${ids.length}` },
      ecrire: async (tx) => {
        const magasin = tx.objectStore(table);
        const fiches = await Promise.all(ids.map((id) => magasin.get(id) as Promise<Enregistrement | undefined>));
        const marqueurs = ids.flatMap((id, i): MarqueurSuppression[] => {
          const fiche = fiches[i];
          if (fiche?.est_formation === true) return [];
          const version = fiche ? versionComparee(fiche.version_enregistrement) : 0;
          return [{ table, id, deleted_at: maintenant, deleted_by: utilisateur, version_enregistrement: version }];
        });
        await ecrireFichesEtMarqueurs(tx, { retraits: ids.map((id) => ({ table, id })), marqueurs });
      },
    })),
  );
  return resultat;
}
