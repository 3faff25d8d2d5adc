// A CSV file turned into the values of new records of one module: columns mapped by field key or
// label, number cells read as the record form reads what is typed, computed fields evaluated,
// generated values where the file left a field empty. Other values are stored as they come; a
// number cell the form would refuse is left empty and its line reported.
//
// The rows are read a slice at a time, the page given back between slices, so that a file of
// tens of thousands of rows never holds the window still.

import { appliquerCalculs, genererValeur, lireSaisieNombre, type DefinitionChamp, type DefinitionModule } from "../../data";
import { codesDistincts } from "./codes";
import { decouperLigne, lignesCsv, separateurCsv, separateurDeclare, type LigneCsv } from "./lecture";

export const MESSAGE_CSV_VIDE = "Le fichier CSV ne contient aucune donnée à importer.";

/** Rows read between two pauses: a few milliseconds of work. */
export const LIGNES_PAR_TRANCHE = 500;

export type LectureCsv =
  | {
      ok: true;
      /** The values of one new record per data row, in file order. */
      lignes: Record<string, unknown>[];
      /** The line of the file each row comes from. */
      numeros: number[];
      /** The line of each number cell left empty because it could not be read, in file order. */
      illisibles: number[];
    }
  | { ok: false; message: string };

export interface Tranches {
  ceder: () => Promise<void>;
  progression: (lues: number, total: number) => void;
}

function messageAucuneColonne(module: DefinitionModule): string {
  return (
    `Aucune colonne de ce fichier ne correspond à « ${module.nom} ». ` +
    `La première ligne doit porter les libellés des champs : ${module.champs.map((champ) => champ.libelle).join(" ; ")}.`
  );
}

function colonnes(module: DefinitionModule, entete: readonly string[]): (DefinitionChamp | undefined)[] {
  return entete.map((cellule) => {
    const nom = cellule.toLowerCase();
    return module.champs.find((champ) => champ.cle.toLowerCase() === nom || champ.libelle.toLowerCase() === nom);
  });
}

interface FichierOuvert {
  ok: true;
  champs: (DefinitionChamp | undefined)[];
  separateur: string;
  donnees: LigneCsv[];
}

/** The header mapped to fields and the data lines, or why there is nothing to import. */
function ouvrir(module: DefinitionModule, texte: string): FichierOuvert | { ok: false; message: string } {
  const lignes = lignesCsv(texte);
  const declare = lignes[0] ? separateurDeclare(lignes[0].texte) : null;
  const [entete, ...donnees] = declare === null ? lignes : lignes.slice(1);
  if (entete === undefined || donnees.length === 0) return { ok: false, message: MESSAGE_CSV_VIDE };
  const separateur = declare ?? separateurCsv(entete.texte);
  const champs = colonnes(module, decouperLigne(entete.texte, separateur));
  if (champs.every((champ) => champ === undefined)) return { ok: false, message: messageAucuneColonne(module) };
  return { ok: true, champs, separateur, donnees };
}

const estNombre = (champ: DefinitionChamp) => champ.type === "entier" || champ.type === "montant";

/** The values of one data line; the number cells that could not be read stay out of them. */
function lireLigne(fichier: FichierOuvert, ligne: LigneCsv, illisibles: number[]): Record<string, unknown> {
  const cellules = decouperLigne(ligne.texte, fichier.separateur);
  const valeurs: Record<string, unknown> = { est_exemple: false };
  fichier.champs.forEach((champ, rang) => {
    const cellule = cellules[rang];
    if (!champ || cellule === undefined) return;
    if (!estNombre(champ)) {
      valeurs[champ.cle] = cellule;
      return;
    }
    const nombre = lireSaisieNombre(cellule);
    if (nombre === null) illisibles.push(ligne.numero);
    else valeurs[champ.cle] = nombre === "" ? 0 : nombre;
  });
  return valeurs;
}

const estVide = (valeur: unknown) => valeur === undefined || valeur === null || (typeof valeur === "string" && valeur.trim() === "");

function completerGeneres(module: DefinitionModule, lignes: Record<string, unknown>[], maintenant: Date): void {
  for (const champ of module.champs) {
    const generateur = champ.auto;
    if (!generateur) continue;
    const genere = genererValeur(generateur, maintenant);
    let suivant = () => genere;
    if (generateur.type === "code") {
      const pris = new Set(lignes.map((ligne) => ligne[champ.cle]).filter((v) => !estVide(v)).map(String));
      suivant = codesDistincts(genere, pris);
    }
    for (const ligne of lignes) {
      if (estVide(ligne[champ.cle])) ligne[champ.cle] = suivant();
    }
  }
}

/** Reads the whole file, a slice of rows at a time, reporting the rows read after each slice. */
export async function lireImportCsv(module: DefinitionModule, texte: string, maintenant: Date, tranches: Tranches): Promise<LectureCsv> {
  const fichier = ouvrir(module, texte);
  if (!fichier.ok) return fichier;
  const { donnees } = fichier;
  const lignes: Record<string, unknown>[] = [];
  const illisibles: number[] = [];
  for (let debut = 0; debut < donnees.length; debut += LIGNES_PAR_TRANCHE) {
    for (const ligne of donnees.slice(debut, debut + LIGNES_PAR_TRANCHE)) {
      lignes.push(appliquerCalculs(module, lireLigne(fichier, ligne, illisibles)));
    }
    tranches.progression(lignes.length, donnees.length);
    await tranches.ceder();
  }
  completerGeneres(module, lignes, maintenant);
  return { ok: true, lignes, numeros: donnees.map((ligne) => ligne.numero), illisibles };
}
