// The list document: the module's list columns as a table of the given records, laid out
// with the module's table settings, with the totals rows under the money columns. A sample is
// marked on paper as on screen, so that no sample passes for a real member or payment.

import {
  afficherValeurChamp,
  estChampMontant,
  estExemple,
  formatMontant,
  libelleLigneTotal,
  lignesTotaux,
  type DefinitionChamp,
  type DefinitionModule,
  type ProfilStructure,
  type ValeursEnregistrement,
} from "../../data";
import { GEOMETRIE, type ContenuDocument, type Orientation } from "../types";
import { champDe, identifiant, libelleCourt, referenceEnregistrement } from "./champs";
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

export const MARQUE_EXEMPLE = "EXEMPLE";

/** The totals rows: each row's words in the first column, its sums under the money columns. */
function totaux(
  module: DefinitionModule,
  colonnes: readonly { cle: string; champ: DefinitionChamp | undefined }[],
  enregistrements: readonly ValeursEnregistrement[],
  devise: string,
): string[][] | undefined {
  const enArgent = colonnes.filter(({ champ }) => champ !== undefined && estChampMontant(champ)).map(({ cle }) => cle);
  if (enregistrements.length === 0 || enArgent.length === 0) return undefined;
  return lignesTotaux(module, enArgent, enregistrements).map((ligne) => {
    const libelle = libelleLigneTotal(ligne);
    return colonnes.map(({ cle }, index) => {
      const somme = ligne.sommes[cle];
      if (index > 0) return somme === undefined ? "" : formatMontant(somme, devise);
      return ligne.genre === "exemples" || ligne.genre === "annules" ? libelle : libelle.toLocaleUpperCase("fr");
    });
  });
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
  const lignesTotaux = totaux(module, colonnes, enregistrements, devise);
  const [seul] = enregistrements;
  return {
    titre: p.titre,
    ...(enregistrements.length === 1 && seul ? { reference: referenceEnregistrement(seul, colonnes[0]?.cle) } : {}),
    dateDocument: p.date,
    structure: p.structure,
    entetes: colonnes.map(({ cle, champ }) => (champ ? libelleCourt(module, champ, devise) : cle)),
    lignes: enregistrements.map((e) =>
      colonnes.map(({ cle, champ }, index) => {
        const texte = texteCellule(champ, e[cle], devise);
        return index === 0 && estExemple(e) ? `${MARQUE_EXEMPLE} · ${texte}` : texte;
      }),
    ),
    ...(lignesTotaux ? { lignesTotaux } : {}),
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
