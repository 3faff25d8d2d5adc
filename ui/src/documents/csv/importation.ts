// A CSV file turned into the values of new records of one module: columns mapped by field key or
// label, numbers read leniently, computed fields evaluated, generated values where the file left
// a field empty. Nothing is rejected: the values are stored as they come.

import { appliquerCalculs, genererValeur, lireNombre, type DefinitionChamp, type DefinitionModule, type Generateur } from "../../data";
import { decouperLigne, lignesCsv, separateurCsv } from "./lecture";

export const MESSAGE_CSV_VIDE = "Le fichier CSV ne contient aucune donnée à importer.";

export type LectureCsv = { ok: true; lignes: Record<string, unknown>[] } | { ok: false; message: string };

/** The generator's four-digit suffixes: past that many rows, codes of one import cannot all differ. */
const SUFFIXES_POSSIBLES = 10_000;

function colonnes(module: DefinitionModule, entete: readonly string[]): (DefinitionChamp | undefined)[] {
  return entete.map((cellule) => {
    const nom = cellule.toLowerCase();
    return module.champs.find((champ) => champ.cle.toLowerCase() === nom || champ.libelle.toLowerCase() === nom);
  });
}

function valeurCellule(champ: DefinitionChamp, cellule: string): unknown {
  return champ.type === "entier" || champ.type === "montant" ? (lireNombre(cellule) ?? 0) : cellule;
}

const estVide = (valeur: unknown) => valeur === undefined || valeur === null || (typeof valeur === "string" && valeur.trim() === "");

/**
 * Codes of one import all come from the same instant: the generator's own code, then, for each
 * later row that would repeat a code already in the import, the code of the next milliseconds.
 */
function codesDistincts(generateur: Generateur, maintenant: Date, pris: Set<string>): () => string {
  let decalage = 0;
  const code = () => genererValeur(generateur, new Date(maintenant.getTime() + decalage));
  return () => {
    let propose = code();
    for (let essai = 1; pris.has(propose) && essai < SUFFIXES_POSSIBLES; essai++) {
      decalage++;
      propose = code();
    }
    pris.add(propose);
    return propose;
  };
}

function completerGeneres(module: DefinitionModule, lignes: Record<string, unknown>[], maintenant: Date): void {
  for (const champ of module.champs) {
    const generateur = champ.auto;
    if (!generateur) continue;
    let suivant = () => genererValeur(generateur, maintenant);
    if (generateur.type === "code") {
      const pris = new Set(lignes.map((ligne) => ligne[champ.cle]).filter((v) => !estVide(v)).map(String));
      suivant = codesDistincts(generateur, maintenant, pris);
    }
    for (const ligne of lignes) {
      if (estVide(ligne[champ.cle])) ligne[champ.cle] = suivant();
    }
  }
}

/** The values of one new record per data line of the file, in file order. */
export function lireImportCsv(module: DefinitionModule, texte: string, maintenant: Date): LectureCsv {
  const [entete, ...donnees] = lignesCsv(texte);
  if (entete === undefined || donnees.length === 0) return { ok: false, message: MESSAGE_CSV_VIDE };
  const separateur = separateurCsv(entete);
  const champs = colonnes(module, decouperLigne(entete, separateur));
  const lignes = donnees.map((ligne) => {
    const cellules = decouperLigne(ligne, separateur);
    const valeurs: Record<string, unknown> = { est_exemple: false };
    champs.forEach((champ, rang) => {
      const cellule = cellules[rang];
      if (champ && cellule !== undefined) valeurs[champ.cle] = valeurCellule(champ, cellule);
    });
    return appliquerCalculs(module, valeurs);
  });
  completerGeneres(module, lignes, maintenant);
  return { ok: true, lignes };
}
