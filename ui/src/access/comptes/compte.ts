// The account record of table `comptes`, and how a stored one is read.
import type { CompteStocke } from "../../data";
import type { Role } from "./droits";
import { texte } from "../../data";

export interface Compte extends CompteStocke {
  id: string;
  /** Owner: as typed, trimmed; collaborators: trimmed, lower case. Unique without regard to case. */
  identifiant: string;
  nom_affiche: string;
  /** Shown in banners, the dashboard and lists. */
  nom_complet: string;
  role: Role | string;
  sel_hex: string;
  pin_hash_hex: string;
  /** Collaborators only. */
  mot_de_passe_hash_hex?: string;
  actif: boolean;
  premier_acces?: boolean;
  telephone_whatsapp?: string;
  cree_le: string;
}

/**
 * An account as stored, possibly received from another device: the fields read with their
 * expected types, every other field kept. Without an id it is not an account.
 */
export function lireCompte(stocke: unknown): Compte | undefined {
  if (typeof stocke !== "object" || stocke === null) return undefined;
  const source = stocke as Record<string, unknown>;
  if (typeof source.id !== "string" || source.id === "") return undefined;
  const identifiant = texte(source.identifiant);
  return {
    ...source,
    id: source.id,
    identifiant,
    nom_affiche: texte(source.nom_affiche) || identifiant,
    nom_complet: texte(source.nom_complet) || identifiant,
    role: texte(source.role),
    sel_hex: texte(source.sel_hex),
    pin_hash_hex: texte(source.pin_hash_hex),
    actif: source.actif === true,
    cree_le: texte(source.cree_le),
  };
}

export function lireComptes(stockes: readonly unknown[]): Compte[] {
  return stockes.map(lireCompte).filter((c): c is Compte => c !== undefined);
}
