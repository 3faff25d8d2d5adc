// Visits at the door as an A4 list and a CSV file: the day's, or one member's.

import { aujourdhui, texte, type ProfilStructure, type ValeursEnregistrement } from "../../data";
import { texteCsvTableau } from "../csv/ecriture";
import type { ContenuDocument, DemandeDocument, Orientation } from "../types";

export const ENTETES_PASSAGES = ["Date", "Heure", "N° carte", "Membre", "Résultat", "Compte"] as const;

export interface SourcePassages {
  /** Newest first, as the screens list them. */
  passages: readonly ValeursEnregistrement[];
  structure: ProfilStructure;
  /** "du jour" lists carry the day; a member's list carries the card number. */
  portee: { type: "jour"; date: string } | { type: "membre"; code: string; nom: string };
}

const valeurs = (p: ValeursEnregistrement): string[] =>
  [p["date_passage"], p["heure"], p["code_abonne"], p["nom_client"], p["resultat"], p["compte"]].map((v) => texte(v));

const titre = ({ portee }: SourcePassages): string =>
  portee.type === "jour" ? `Passages du ${portee.date}` : `Passages de ${portee.nom || portee.code} (${portee.code})`;

export function contenuPassages(source: SourcePassages, orientation: Orientation): ContenuDocument {
  const admis = source.passages.filter((p) => p["admis"] === true).length;
  return {
    titre: titre(source),
    sousTitre: `${source.passages.length} pointage(s), dont ${admis} entrée(s)`,
    dateDocument: aujourdhui(),
    structure: source.structure,
    entetes: [...ENTETES_PASSAGES],
    lignes: source.passages.map(valeurs),
    signable: false,
    orientation,
    entrainement: source.passages.some((p) => p["est_formation"] === true),
  };
}

const baseNom = ({ portee }: SourcePassages): string =>
  portee.type === "jour" ? `Passages-${portee.date.replaceAll("/", "-")}` : `Passages-${portee.code}`;

export function demandePassages(source: SourcePassages): DemandeDocument {
  return { nomBaseFichier: baseNom(source), orientation: "portrait", construireOptions: (orientation) => contenuPassages(source, orientation) };
}

export function csvPassages(source: SourcePassages): { nom: string; texte: string } {
  return { nom: `${baseNom(source)}.csv`, texte: texteCsvTableau(ENTETES_PASSAGES, source.passages.map(valeurs)) };
}
