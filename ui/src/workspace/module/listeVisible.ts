// The visible list: status filter, then search, over a list already in its display order.

import type { DefinitionModule, ValeursEnregistrement } from "../../data";
import { correspond, creerNormaliseurValeurs, preparerRequete, restreint, texteRecherche, type Requete } from "./recherche";
import { testSituation } from "./situations";
import { ordreDeBase, ordreTrie, type Tri } from "./tri";

export const TOUS = "TOUS";

export interface CriteresListe {
  recherche: string;
  /** "TOUS", one status option or one situation filter. */
  filtre: string;
  tri: Tri;
}

/** Records with their search texts, at the same positions. */
export interface ListePreparee<T extends ValeursEnregistrement> {
  enregistrements: readonly T[];
  textes: readonly string[];
}

/**
 * Search texts of records that can no longer change (the store hands out frozen records): a list
 * loaded again after one change computes only the changed record's text.
 */
const TEXTES_FIGES = new WeakMap<object, string>();

function texteMemorise(e: ValeursEnregistrement, normaliserValeur: (valeur: unknown) => string): string {
  if (!Object.isFrozen(e)) return texteRecherche(e, normaliserValeur);
  let connu = TEXTES_FIGES.get(e);
  if (connu === undefined) {
    connu = texteRecherche(e, normaliserValeur);
    TEXTES_FIGES.set(e, connu);
  }
  return connu;
}

/** Loaded records in their base order, each with its search text computed once per load. */
export function preparerListe<T extends ValeursEnregistrement>(enregistrements: readonly T[]): ListePreparee<T> {
  const base = ordreDeBase(enregistrements);
  const normaliserValeur = creerNormaliseurValeurs();
  return { enregistrements: base, textes: base.map((e) => texteMemorise(e, normaliserValeur)) };
}

const TRANCHE_TEXTES = 500;

/**
 * Computes ahead, a slice at a time with `ceder` between slices so that the page stays
 * responsive, the search texts that a later `preparerListe` of the same records finds ready:
 * on 20 000 records they are most of the time a module takes to open.
 */
export async function prechaufferTextes(enregistrements: readonly ValeursEnregistrement[], ceder: () => Promise<void>): Promise<void> {
  const normaliserValeur = creerNormaliseurValeurs();
  for (let debut = 0; debut < enregistrements.length; debut += TRANCHE_TEXTES) {
    for (const e of enregistrements.slice(debut, debut + TRANCHE_TEXTES)) texteMemorise(e, normaliserValeur);
    await ceder();
  }
}

/** The list in the order of one column; done once per sort change, not per keystroke. */
export function ordonner<T extends ValeursEnregistrement>(
  module: DefinitionModule,
  liste: ListePreparee<T>,
  tri: Tri,
): ListePreparee<T> {
  const ordre = ordreTrie(module, liste.enregistrements, tri);
  return { enregistrements: ordre.map((i) => liste.enregistrements[i]!), textes: ordre.map((i) => liste.textes[i]!) };
}

/** The outcome of a filtering: positions in the ordered list of the records that pass. */
export interface Filtrage {
  filtre: string;
  requete: Requete;
  positions: readonly number[];
}

/**
 * Positions of the records that pass the status filter and match the search, in order. Given the
 * previous outcome over the same list, a search that only narrowed (the user typed one more letter
 * or word) scans the records that passed before instead of the whole list.
 */
export function filtrer<T extends ValeursEnregistrement>(
  liste: ListePreparee<T>,
  filtre: string,
  recherche: string,
  precedent?: Filtrage,
): Filtrage {
  const requete = preparerRequete(recherche);
  const candidats =
    precedent && precedent.filtre === filtre && restreint(precedent.requete, requete) ? precedent.positions : null;
  const positions: number[] = [];
  const total = candidats ? candidats.length : liste.enregistrements.length;
  const situation = testSituation(filtre);
  for (let k = 0; k < total; k++) {
    const i = candidats ? candidats[k]! : k;
    if (situation ? !situation(liste.enregistrements[i]!) : filtre !== TOUS && liste.enregistrements[i]!["statut"] !== filtre) continue;
    if (!correspond(liste.textes[i]!, requete)) continue;
    positions.push(i);
  }
  return { filtre, requete, positions };
}

export function aPositions<T extends ValeursEnregistrement>(liste: ListePreparee<T>, filtrage: Filtrage): T[] {
  return filtrage.positions.map((i) => liste.enregistrements[i]!);
}

export function listeVisible<T extends ValeursEnregistrement>(
  module: DefinitionModule,
  liste: ListePreparee<T>,
  criteres: CriteresListe,
): T[] {
  const ordonnee = ordonner(module, liste, criteres.tri);
  return aPositions(ordonnee, filtrer(ordonnee, criteres.filtre, criteres.recherche));
}
