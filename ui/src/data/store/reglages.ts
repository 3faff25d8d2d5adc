// Accounts, settings and bookkeeping values: plain reads and durable single writes.

import { CLE_STRUCTURE, profilSurDefauts, type ProfilStructure } from "../structure";
import type { Base } from "./base";
import { ErreurDonnees } from "./erreurs";
import { TABLE_COMPTES, TABLE_META, TABLE_PARAMETRES } from "./schema";

/** What the store needs of an account; the access domain owns the full record. */
export interface CompteStocke {
  id: string;
  identifiant: string;
  role: string;
  actif: boolean;
  readonly [cle: string]: unknown;
}

export async function listerComptes(base: Base): Promise<CompteStocke[]> {
  return base.lire([TABLE_COMPTES], (tx) => tx.objectStore(TABLE_COMPTES).getAll() as Promise<CompteStocke[]>);
}

export async function enregistrerCompte<C extends CompteStocke>(base: Base, compte: C): Promise<C> {
  if (typeof compte?.id !== "string" || compte.id === "") throw new ErreurDonnees("identifiant de compte invalide.");
  const copie = { ...compte };
  await base.ecrire([TABLE_COMPTES], (tx) => tx.objectStore(TABLE_COMPTES).put(copie));
  return copie;
}

async function lireValeur(base: Base, table: string, cle: string): Promise<unknown> {
  const entree = (await base.lire([table], (tx) => tx.objectStore(table).get(cle))) as { valeur?: unknown } | undefined;
  return entree?.valeur;
}

async function ecrireValeur(base: Base, table: string, cle: string, valeur: unknown): Promise<void> {
  await base.ecrire([table], (tx) => tx.objectStore(table).put({ cle, valeur }));
}

export const lireParametre = (base: Base, cle: string) => lireValeur(base, TABLE_PARAMETRES, cle);
export const ecrireParametre = (base: Base, cle: string, valeur: unknown) => ecrireValeur(base, TABLE_PARAMETRES, cle, valeur);
export const lireMeta = (base: Base, cle: string) => lireValeur(base, TABLE_META, cle);
export const ecrireMeta = (base: Base, cle: string, valeur: unknown) => ecrireValeur(base, TABLE_META, cle, valeur);

export async function lireProfilStructure(base: Base): Promise<ProfilStructure> {
  return profilSurDefauts(await lireParametre(base, CLE_STRUCTURE));
}

export async function enregistrerProfilStructure(base: Base, profil: ProfilStructure): Promise<ProfilStructure> {
  const complet = profilSurDefauts(profil);
  await ecrireParametre(base, CLE_STRUCTURE, complet);
  return complet;
}
