// A stored record: the module's field values plus the metadata the store maintains.

import type { ValeursEnregistrement } from "../catalogue/types";
import { nouvelUuid } from "../uuid";
import { ErreurDonnees } from "./erreurs";

export interface MetadonneesEnregistrement {
  id: string;
  /** The operation that produced this version; replaying it changes nothing. */
  op_uuid: string;
  version_enregistrement: number;
  cree_le: string;
  modifie_le: string;
  est_exemple: boolean;
  /** Entered in practice mode: kept out of counts, sync packets and the Wi-Fi snapshot. */
  est_formation: boolean;
}

export type Enregistrement = MetadonneesEnregistrement & { readonly [cle: string]: unknown };

export { estObjet } from "../valeursLues";

/** An identifier taken from incoming values, or a new one when they carry none. */
export function identifiantOuNouveau(valeur: unknown, nom: string): string {
  if (valeur === undefined || valeur === null || valeur === "") return nouvelUuid();
  if (typeof valeur !== "string") throw new ErreurDonnees(`${nom} invalide.`);
  return valeur;
}

/**
 * The stored version as a count: another device may have written it as a numeric text or a
 * fraction, and restarting such a record at 1 would make an older copy look newer.
 */
export function versionStockee(valeur: unknown): number {
  const nombre = typeof valeur === "string" && valeur.trim() !== "" ? Number(valeur) : valeur;
  return typeof nombre === "number" && Number.isFinite(nombre) ? Math.max(0, Math.floor(nombre)) : 0;
}

/**
 * A stored record's version as the exchange between devices compares it: a record received
 * without one counts as version 1, as the packet merge counts it.
 */
export function versionComparee(valeur: unknown): number {
  return Math.max(1, versionStockee(valeur));
}

/** The version a change writes: one past the version it was made on (none: a new record, 1). */
export function versionSuivante(base: unknown): number {
  return versionStockee(base) + 1;
}

export interface ContexteEcriture {
  id: string;
  op_uuid: string;
  maintenant: string;
  pratique: boolean;
}

/**
 * The new version of a record: the stored properties, overlaid by the incoming values, then
 * the metadata. Built by spreading, so that a "__proto__" key arriving in untrusted JSON
 * stays an ordinary property and never replaces the object's prototype.
 */
export function construireEnregistrement(
  existant: Enregistrement | undefined,
  valeurs: ValeursEnregistrement,
  contexte: ContexteEcriture,
): Enregistrement {
  const estExemple = Object.hasOwn(valeurs, "est_exemple") ? valeurs["est_exemple"] === true : existant?.est_exemple === true;
  return {
    ...existant,
    ...valeurs,
    id: contexte.id,
    op_uuid: contexte.op_uuid,
    version_enregistrement: versionSuivante(existant?.version_enregistrement),
    cree_le: typeof existant?.cree_le === "string" ? existant.cree_le : contexte.maintenant,
    modifie_le: contexte.maintenant,
    est_exemple: estExemple,
    est_formation: contexte.pratique,
  };
}
