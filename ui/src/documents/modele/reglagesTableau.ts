// Per-module table layout: a density for the whole table and alignment or padding chosen
// per column and per cell. One preference holds every module's entry; the module's list
// on screen and its list documents read the same settings.

import { preferences, type MagasinTexte } from "../../data";
import type {
  AlignementHorizontal,
  AlignementVertical,
  Densite,
  DispositionCellule,
} from "../types";
import { alignementParDefaut } from "./alignementDefaut";

export const CLE_REGLAGES_TABLEAU = "keldra-table-align-v1";

/** Stands for the record id in the cell keys of heading cells. */
export const ID_LIGNE_ENTETE = "__header__";

export interface ReglagesTableau {
  densiteGlobale: Densite;
  /** Column key → layout. */
  colonnes: Readonly<Record<string, DispositionCellule>>;
  /** "{record id}::{column key}" → layout. */
  cellules: Readonly<Record<string, DispositionCellule>>;
}

export type DispositionResolue = Required<DispositionCellule>;

const HORIZONTAUX: readonly string[] = ["left", "center", "right"] satisfies AlignementHorizontal[];
const VERTICAUX: readonly string[] = ["top", "middle", "bottom"] satisfies AlignementVertical[];
const DENSITES: readonly string[] = ["compact", "normal", "confort"] satisfies Densite[];

export function reglagesParDefaut(): ReglagesTableau {
  return { densiteGlobale: "normal", colonnes: {}, cellules: {} };
}

export function cleCellule(idEnregistrement: string, cleColonne: string): string {
  return `${idEnregistrement}::${cleColonne}`;
}

function estObjet(valeur: unknown): valeur is Record<string, unknown> {
  return typeof valeur === "object" && valeur !== null && !Array.isArray(valeur);
}

function assainirDisposition(valeur: unknown): DispositionCellule {
  if (!estObjet(valeur)) return {};
  const disposition: DispositionCellule = {};
  if (typeof valeur["h"] === "string" && HORIZONTAUX.includes(valeur["h"])) disposition.h = valeur["h"] as AlignementHorizontal;
  if (typeof valeur["v"] === "string" && VERTICAUX.includes(valeur["v"])) disposition.v = valeur["v"] as AlignementVertical;
  if (typeof valeur["pad"] === "string" && DENSITES.includes(valeur["pad"])) disposition.pad = valeur["pad"] as Densite;
  return disposition;
}

/** Entries reduced to their allowed members; an entry left empty disappears. */
function assainirEntrees(valeur: unknown): Record<string, DispositionCellule> {
  if (!estObjet(valeur)) return {};
  return Object.fromEntries(
    Object.entries(valeur)
      .map(([cle, entree]) => [cle, assainirDisposition(entree)] as const)
      .filter(([, entree]) => Object.keys(entree).length > 0),
  );
}

export function assainirReglages(valeur: unknown): ReglagesTableau {
  const source = estObjet(valeur) ? valeur : {};
  const densite = source["densiteGlobale"];
  return {
    densiteGlobale: typeof densite === "string" && DENSITES.includes(densite) ? (densite as Densite) : "normal",
    colonnes: assainirEntrees(source["colonnes"]),
    cellules: assainirEntrees(source["cellules"]),
  };
}

/** The raw map of every module's entry; anything but a JSON object counts as no settings. */
function lireCarte(magasin: MagasinTexte): Record<string, unknown> {
  try {
    const valeur: unknown = JSON.parse(magasin.lire(CLE_REGLAGES_TABLEAU, ""));
    return estObjet(valeur) ? valeur : {};
  } catch {
    return {};
  }
}

export function reglagesModule(idModule: string, magasin: MagasinTexte = preferences): ReglagesTableau {
  const carte = lireCarte(magasin);
  return Object.hasOwn(carte, idModule) ? assainirReglages(carte[idModule]) : reglagesParDefaut();
}

export function enregistrerReglages(
  idModule: string,
  reglages: ReglagesTableau,
  magasin: MagasinTexte = preferences,
): ReglagesTableau {
  const propres = assainirReglages(reglages);
  const carte = Object.fromEntries([...Object.entries(lireCarte(magasin)), [idModule, propres]]);
  try {
    magasin.ecrire(CLE_REGLAGES_TABLEAU, JSON.stringify(carte));
  } catch {
    // Unkept, the layout still holds until the program closes.
  }
  return propres;
}

export function reinitialiserReglages(idModule: string, magasin: MagasinTexte = preferences): ReglagesTableau {
  return enregistrerReglages(idModule, reglagesParDefaut(), magasin);
}

function fusionner(entree: DispositionCellule | undefined, partiel: DispositionCellule): DispositionCellule {
  const resultat: DispositionCellule = { ...entree };
  if (partiel.h !== undefined) resultat.h = partiel.h;
  if (partiel.v !== undefined) resultat.v = partiel.v;
  if (partiel.pad !== undefined) resultat.pad = partiel.pad;
  return resultat;
}

function avecEntree(
  entrees: Readonly<Record<string, DispositionCellule>>,
  cle: string,
  partiel: DispositionCellule,
): Record<string, DispositionCellule> {
  const existante = Object.hasOwn(entrees, cle) ? entrees[cle] : undefined;
  return Object.fromEntries([...Object.entries(entrees), [cle, fusionner(existante, partiel)]]);
}

export function definirCellule(
  reglages: ReglagesTableau,
  idEnregistrement: string,
  cleColonne: string,
  partiel: DispositionCellule,
): ReglagesTableau {
  return { ...reglages, cellules: avecEntree(reglages.cellules, cleCellule(idEnregistrement, cleColonne), partiel) };
}

export function definirColonne(reglages: ReglagesTableau, cleColonne: string, partiel: DispositionCellule): ReglagesTableau {
  return { ...reglages, colonnes: avecEntree(reglages.colonnes, cleColonne, partiel) };
}

export function definirDensite(reglages: ReglagesTableau, densite: Densite): ReglagesTableau {
  return { ...reglages, densiteGlobale: densite };
}

/** The complete layout of one cell: its own entry, then its column's, then the defaults. */
export function resoudreDisposition(
  reglages: ReglagesTableau,
  idEnregistrement: string,
  cleColonne: string,
  type?: string,
): DispositionResolue {
  const cle = cleCellule(idEnregistrement, cleColonne);
  const cellule = Object.hasOwn(reglages.cellules, cle) ? reglages.cellules[cle] : undefined;
  const colonne = Object.hasOwn(reglages.colonnes, cleColonne) ? reglages.colonnes[cleColonne] : undefined;
  return {
    h: cellule?.h ?? colonne?.h ?? alignementParDefaut(cleColonne, type),
    v: cellule?.v ?? colonne?.v ?? "middle",
    pad: cellule?.pad ?? colonne?.pad ?? reglages.densiteGlobale ?? "normal",
  };
}

/** What the list toolbar counts in "Alignement ({n})". */
export function nombrePersonnalisations(reglages: ReglagesTableau): number {
  return (
    Object.keys(reglages.cellules).length +
    Object.keys(reglages.colonnes).length +
    (reglages.densiteGlobale !== "normal" ? 1 : 0)
  );
}
