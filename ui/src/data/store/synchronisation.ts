// Writes of the exchange with another device: records received as they are, and the version
// kept when a conflict is settled, with its journal entry.

import { echec, reussite, type Resultat } from "../resultat";
import type { Base } from "./base";
import { marquerTablesModifiees } from "./comptes-modules";
import { verifierTable } from "./ecritures";
import { causeErreur } from "./erreurs";
import { ecrireFichesEtMarqueurs } from "./fiches-et-marqueurs";
import { stockerResolutionComparee, type IssueResolution, type ResolutionComparee } from "./resolution-comparee";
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
  /** A conflict's chosen version, written only over the very record the user compared. */
  stockerResolution(resolution: ResolutionComparee): Promise<Resultat<IssueResolution>>;
}

async function stockerRecus(base: Base, table: string, fiches: readonly FicheRecue[]): Promise<number> {
  verifierTable(table);
  if (fiches.length === 0) return 0;
  await base.ecrire([table, TABLE_META], (tx) =>
    Promise.all([marquerTablesModifiees(tx), ecrireFichesEtMarqueurs(tx, { mises: fiches.map((fiche) => ({ table, fiche })) })]),
  );
  return fiches.length;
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
    stockerResolution: (resolution) => resultat("Résolution du conflit impossible", () => stockerResolutionComparee(base, resolution)),
  };
}
