// What a narrow list row shows: the record's name in full, two or three key facts under it, and
// its code in small print. The fields come from the module's summary in the catalogue.

import { champEtiquette, estAnnule, estChampMontant, libelleEnregistrement, type DefinitionModule, type ValeursEnregistrement } from "../../data";
import { couleurBadge, texteBadgeTelephone, type CouleurBadge } from "./badges";
import { champ, enteteCourt, texteCellule } from "./colonnes";

export type FaitLigne =
  | { cle: string; genre: "texte"; texte: string }
  | { cle: string; genre: "statut"; texte: string; complet: string; couleur: CouleurBadge }
  | { cle: string; genre: "mouvement"; texte: string; sens: "entree" | "sortie" | "annule" };

export interface ResumeLigne {
  etiquette: string;
  faits: FaitLigne[];
  /** The first list column (the reference code) when it is not the name itself. */
  code: string;
}

const PARENTHESES = /\s*\([^)]*\)/g;

/** The fields read under the name: the catalogue's facts, else the list columns after the first. */
export function champsFaits(module: DefinitionModule): readonly string[] {
  const etiquette = champEtiquette(module);
  return module.resume?.faits ?? module.colonnes.slice(1, 4).filter((cle) => cle !== etiquette);
}

function fait(module: DefinitionModule, cle: string, valeurs: ValeursEnregistrement, devise: string): FaitLigne | null {
  const definition = champ(module, cle);
  const texte = texteCellule(definition, valeurs[cle], devise);
  if (texte === "") return null;
  if (definition.type === "statut") {
    return { cle, genre: "statut", texte: texteBadgeTelephone(texte), complet: texte, couleur: couleurBadge(texte) };
  }
  const argent = estChampMontant(definition);
  if (argent && module.sensMontant) {
    // A cancelled operation moved no money: its amount reads without sign or colour, as no total counts it.
    if (estAnnule(valeurs)) return { cle, genre: "mouvement", texte: texte.replace(/^-/, ""), sens: "annule" };
    const entree = module.sensMontant(valeurs) === 1;
    return { cle, genre: "mouvement", texte: `${entree ? "+" : "−"}${texte.replace(/^-/, "")}`, sens: entree ? "entree" : "sortie" };
  }
  // A date or an amount alone does not say what it is ("Fin 31/12/2026", "Reste 2 000 FCFA"); a
  // text such as "Trop-perçu : 5 000 FCFA" does.
  if (definition.type === "date" || (argent && /^[-\d]/.test(texte))) {
    const entete = enteteCourt(definition);
    return { cle, genre: "texte", texte: entete === "Date" ? texte : `${entete} ${texte}` };
  }
  // A choice's explanation in parentheses stays in the form: "Entrée (Recette salle)" reads "Entrée".
  if (definition.type === "select") return { cle, genre: "texte", texte: texte.replace(PARENTHESES, "").trim() || texte };
  return { cle, genre: "texte", texte };
}

export function resumeLigne(module: DefinitionModule, valeurs: ValeursEnregistrement, devise: string): ResumeLigne {
  const etiquette = libelleEnregistrement(module, valeurs);
  const premiere = module.colonnes[0];
  const code = premiere !== undefined ? texteCellule(champ(module, premiere), valeurs[premiere], devise) : "";
  const faits: FaitLigne[] = [];
  for (const cle of champsFaits(module)) {
    const lu = fait(module, cle, valeurs, devise);
    if (lu) faits.push(lu);
  }
  return { etiquette, faits, code: code === etiquette ? "" : code };
}
