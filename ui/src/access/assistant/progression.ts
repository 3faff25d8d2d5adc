// Saved progress of the first-start assistant, so an interrupted set-up reopens where it was.
// The PIN is never part of it.
import type { MagasinTexte } from "../../data";

export const CLE_PROGRESSION = "keldra-assistant-draft-v1";

export interface ProgressionAssistant {
  etape: 1 | 2;
  identifiant: string;
  nomOrganisme: string;
  paysCode: string;
  villeSignature: string;
  signataireNom: string;
  signataireFonction: string;
}

export const PROGRESSION_DEFAUT: Readonly<ProgressionAssistant> = Object.freeze({
  etape: 1,
  identifiant: "proprietaire",
  nomOrganisme: "",
  paysCode: "CG",
  villeSignature: "Brazzaville",
  signataireNom: "",
  signataireFonction: "Le Directeur",
});

const CHAMPS_TEXTE = ["identifiant", "nomOrganisme", "paysCode", "villeSignature", "signataireNom", "signataireFonction"] as const;

/** Each member is taken only with its expected type; unreadable text gives the defaults. */
export function lireProgression(texte: string): ProgressionAssistant {
  const progression: ProgressionAssistant = { ...PROGRESSION_DEFAUT };
  let objet: unknown;
  try {
    objet = JSON.parse(texte);
  } catch {
    return progression;
  }
  if (typeof objet !== "object" || objet === null || Array.isArray(objet)) return progression;
  const source = objet as Record<string, unknown>;
  if (source.etape === 1 || source.etape === 2) progression.etape = source.etape;
  for (const champ of CHAMPS_TEXTE) {
    const valeur = source[champ];
    if (typeof valeur === "string") progression[champ] = valeur;
  }
  return progression;
}

/** Only the listed members are written, whatever else the caller's object holds. */
export function ecrireProgression(magasin: MagasinTexte, progression: ProgressionAssistant): void {
  const propre: ProgressionAssistant = { etape: progression.etape, ...Object.fromEntries(CHAMPS_TEXTE.map((c) => [c, progression[c]])) } as ProgressionAssistant;
  magasin.ecrire(CLE_PROGRESSION, JSON.stringify(propre));
}

export function chargerProgression(magasin: MagasinTexte): ProgressionAssistant {
  return lireProgression(magasin.lire(CLE_PROGRESSION));
}

export function effacerProgression(magasin: MagasinTexte): void {
  magasin.retirer(CLE_PROGRESSION);
}
