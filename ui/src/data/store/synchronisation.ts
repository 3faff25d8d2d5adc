// Writes of the exchange with another device: records received as they are, and the version
// kept when a conflict is settled, with its journal entry.

import { echec, reussite, type Resultat } from "../resultat";
import { nouvelUuid } from "../uuid";
import { INCONNU, type Base } from "./base";
import { marquerTablesModifiees } from "./comptes-modules";
import { journaliser } from "./ecriture-journalisee";
import { verifierTable } from "./ecritures";
import { estObjet, versionStockee, type Enregistrement } from "./enregistrement";
import { causeErreur, ErreurDonnees } from "./erreurs";
import { ecrireFichesEtMarqueurs } from "./fiches-et-marqueurs";
import { TABLE_META } from "./schema";

/** A record as another device sent it: its own metadata, or none. */
export type FicheRecue = { readonly id: string; readonly [cle: string]: unknown };

export type ActionResolution = "CONFLIT_RESOLU_LOCAL" | "CONFLIT_RESOLU_DISTANT";

export interface StoreSynchronisation {
  /**
   * Stores received records as they are, in one transaction, each replacing any record with its
   * id: their versions are the other device's, which the next exchange compares. A record that
   * comes back loses its deletion marker, as any record stored does.
   */
  stockerRecus(table: string, fiches: readonly FicheRecue[]): Promise<Resultat<number>>;
  /**
   * Stores the version kept for a conflict under a new `op_uuid`, `modifie_le` now and a version
   * of at least `versionMinimale` (above the stored one if it moved since), with its journal entry.
   */
  stockerResolution(
    table: string,
    retenue: FicheRecue,
    versionMinimale: number,
    action: ActionResolution,
    utilisateur: string,
  ): Promise<Resultat<Enregistrement>>;
}

async function stockerRecus(base: Base, table: string, fiches: readonly FicheRecue[]): Promise<number> {
  verifierTable(table);
  if (fiches.length === 0) return 0;
  await base.ecrire([table, TABLE_META], (tx) =>
    Promise.all([marquerTablesModifiees(tx), ecrireFichesEtMarqueurs(tx, { mises: fiches.map((fiche) => ({ table, fiche })) })]),
  );
  return fiches.length;
}

async function stockerResolution(
  base: Base,
  table: string,
  retenue: FicheRecue,
  versionMinimale: number,
  action: ActionResolution,
  utilisateur: string,
): Promise<Enregistrement> {
  verifierTable(table);
  if (!estObjet(retenue) || typeof retenue.id !== "string" || retenue.id === "") {
    throw new ErreurDonnees("la fiche à conserver est illisible.");
  }
  const { id } = retenue;
  const opUuid = nouvelUuid();
  const { resultat } = await journaliser<number, Enregistrement>(base, {
    tables: [table],
    etatPresume: INCONNU,
    lireEtat: async (tx) => versionStockee(((await tx.objectStore(table).get(id)) as Enregistrement | undefined)?.version_enregistrement),
    memeEtat: (a, b) => a === b,
    planifier: (versionActuelle, instant) => {
      const version = Math.max(versionMinimale, versionActuelle + 1);
      const enregistrement = { ...retenue, version_enregistrement: version, op_uuid: opUuid, modifie_le: instant } as Enregistrement;
      return {
        resultat: enregistrement,
        entree: { utilisateur, action, cible: `${table}:${id}`, details: `version=${version}` },
        ecrire: (tx) => ecrireFichesEtMarqueurs(tx, { mises: [{ table, fiche: enregistrement }] }),
      };
    },
  });
  return resultat;
}

async function resultat<T>(echecPrefixe: string, operation: () => Promise<T>): Promise<Resultat<T>> {
  try {
    return reussite(await operation());
  } catch (erreur) {
    return echec(`${echecPrefixe} : ${causeErreur(erreur)}`);
  }
}

export function creerStoreSynchronisation(base: Base): StoreSynchronisation {
  return {
    stockerRecus: (table, fiches) => resultat("Enregistrement des fiches reçues impossible", () => stockerRecus(base, table, fiches)),
    stockerResolution: (table, retenue, versionMinimale, action, utilisateur) =>
      resultat("Résolution du conflit impossible", () => stockerResolution(base, table, retenue, versionMinimale, action, utilisateur)),
  };
}
