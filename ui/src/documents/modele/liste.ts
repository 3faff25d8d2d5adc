// The list document: the module's list columns as a table of the given records, laid out
// with the module's table settings, with a totals row under the money columns.

import {
  afficherValeurChamp,
  estChampMontant,
  formatMontant,
  type DefinitionChamp,
  type DefinitionModule,
  type ProfilStructure,
  type ValeursEnregistrement,
} from "../../data";
import { GEOMETRIE, type ContenuDocument, type Orientation } from "../types";
import { champDe, identifiant, libelleCourt, nombreOuZero, referenceEnregistrement } from "./champs";
import { ID_LIGNE_ENTETE, resoudreDisposition, type ReglagesTableau } from "./reglagesTableau";

/** Landscape pages have room for more than the six list columns: other fields fill up to this many. */
const COLONNES_PAYSAGE = 9;

export function colonnesListe(module: DefinitionModule, orientation: Orientation): string[] {
  const colonnes = [...module.colonnes];
  if (orientation === "landscape") {
    for (const champ of module.champs) {
      if (colonnes.length >= COLONNES_PAYSAGE) break;
      if (champ.type !== "textarea" && !colonnes.includes(champ.cle)) colonnes.push(champ.cle);
    }
  }
  return colonnes.slice(0, GEOMETRIE[orientation].colonnesListeMax);
}

function texteCellule(champ: DefinitionChamp | undefined, valeur: unknown, devise: string): string {
  if (champ) return afficherValeurChamp(champ, valeur, devise);
  return valeur === undefined || valeur === null ? "" : String(valeur);
}

export interface ParametresListe {
  module: DefinitionModule;
  structure: ProfilStructure;
  devise: string;
  enregistrements: readonly ValeursEnregistrement[];
  titre: string;
  orientation: Orientation;
  reglages: ReglagesTableau;
  date: string;
}

export function composerListe(p: ParametresListe): ContenuDocument {
  const { module, devise, enregistrements, reglages } = p;
  const colonnes = colonnesListe(module, p.orientation).map((cle) => ({ cle, champ: champDe(module, cle) }));
  const alignementsEntetes = colonnes.map(({ cle, champ }) => resoudreDisposition(reglages, ID_LIGNE_ENTETE, cle, champ?.type));
  const enArgent = colonnes.map(({ champ }) => champ !== undefined && estChampMontant(champ));
  const ligneTotaux =
    enregistrements.length > 0 && enArgent.some(Boolean)
      ? colonnes.map(({ cle }, index) => {
          if (index === 0) return `TOTAL (${enregistrements.length})`;
          if (!enArgent[index]) return "";
          return formatMontant(enregistrements.reduce((total, e) => total + nombreOuZero(e[cle]), 0), devise);
        })
      : undefined;
  const [seul] = enregistrements;
  return {
    titre: p.titre,
    ...(enregistrements.length === 1 && seul ? { reference: referenceEnregistrement(seul, colonnes[0]?.cle) } : {}),
    dateDocument: p.date,
    structure: p.structure,
    entetes: colonnes.map(({ cle, champ }) => (champ ? libelleCourt(module, champ, devise) : cle)),
    lignes: enregistrements.map((e) => colonnes.map(({ cle, champ }) => texteCellule(champ, e[cle], devise))),
    ...(ligneTotaux ? { ligneTotaux } : {}),
    alignements: alignementsEntetes.map((disposition) => disposition.h),
    alignementsEntetes,
    alignementsCellules: enregistrements.map((e) =>
      colonnes.map(({ cle, champ }) => resoudreDisposition(reglages, identifiant(e), cle, champ?.type)),
    ),
    densiteTableau: reglages.densiteGlobale,
    signable: true,
    orientation: p.orientation,
  };
}
