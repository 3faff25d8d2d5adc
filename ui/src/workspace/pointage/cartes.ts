// Finding a member from what was typed or scanned at the door. The index is built once per copy
// of the subscriptions, so each scan is one lookup whatever the size of the register.

import { moduleParId, texte, type Enregistrement } from "../../data";
import { jourDe } from "../../data/formats/jours";

export const TABLE_ABONNEMENTS = (moduleParId("module1") as { table: string }).table;
export const CHAMP_CARTE = "code_abonne";

/** Scanners and fingers differ in case and stray spaces, never in the card's characters. */
export const normaliserCode = (code: string): string => code.replace(/\s+/g, "").toUpperCase();

const sansAccents = (mot: string): string => mot.normalize("NFD").replace(/\p{M}/gu, "").toLowerCase();

/** A renewed member may have several subscriptions under one card: the one ending last speaks for the card. */
function plusRecent(a: Enregistrement, b: Enregistrement): Enregistrement {
  const finA = jourDe(a["date_echeance"]) ?? -Infinity;
  const finB = jourDe(b["date_echeance"]) ?? -Infinity;
  if (finA !== finB) return finA > finB ? a : b;
  return texte(a.modifie_le) >= texte(b.modifie_le) ? a : b;
}

export interface IndexCartes {
  parCode: ReadonlyMap<string, Enregistrement>;
  /** One entry per card, with its name prepared for search. */
  membres: readonly { nom: string; abonnement: Enregistrement }[];
}

export function indexerCartes(abonnements: readonly Enregistrement[]): IndexCartes {
  const parCode = new Map<string, Enregistrement>();
  for (const abonnement of abonnements) {
    const code = normaliserCode(texte(abonnement[CHAMP_CARTE]));
    if (code === "") continue;
    const connu = parCode.get(code);
    parCode.set(code, connu ? plusRecent(connu, abonnement) : abonnement);
  }
  const membres = Array.from(parCode.values(), (abonnement) => ({ nom: sansAccents(texte(abonnement["nom_client"])), abonnement }));
  return { parCode, membres };
}

export const MEMBRES_PROPOSES_MAX = 8;

/** Members whose name holds every word typed, accents and case aside, by name. */
export function membresNommes(index: IndexCartes, saisie: string, maximum = MEMBRES_PROPOSES_MAX): Enregistrement[] {
  const mots = sansAccents(saisie).split(/\s+/).filter((mot) => mot !== "");
  if (mots.length === 0 || !mots.some((mot) => /\p{L}/u.test(mot))) return [];
  return index.membres
    .filter(({ nom }) => mots.every((mot) => nom.includes(mot)))
    .map(({ abonnement }) => abonnement)
    .sort((a, b) => texte(a["nom_client"]).localeCompare(texte(b["nom_client"]), "fr"))
    .slice(0, maximum);
}
