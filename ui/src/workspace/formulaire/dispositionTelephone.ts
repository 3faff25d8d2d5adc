// Where each field goes on phones: a third, a half or a full line, so that short values share
// a line while their labels still fit.

import type { DefinitionChamp, TypeChamp } from "../../data";
import { largeurLibelleEm } from "./largeurLibelle";
import { commencePar, mots, nommeUnDe } from "./motsCles";

export type Part = "tiers" | "demi" | "pleine";

export interface CelluleTelephone {
  cle: string;
  part: Part;
}

/** Screen widths (px) at which the phone layout and the wide layout start. */
export const LARGEUR_TELEPHONE_MAX = 640;
export const LARGEUR_LARGE_MIN = 1000;

export type ModeDisposition = "telephone" | "etroit" | "large";

/**
 * Phones below 640 px; wide screens, with up to four fields a row, from 1000 px; in between
 * (tablets) two columns, as four would cut labels and dates.
 */
export function modeDisposition(largeurFenetre: number): ModeDisposition {
  if (largeurFenetre < LARGEUR_TELEPHONE_MAX) return "telephone";
  return largeurFenetre < LARGEUR_LARGE_MIN ? "etroit" : "large";
}

const LARGEUR_DEMI_EM = 9.6;
const LARGEUR_TIERS_EM = 6.8;
const OPTION_COURTE = 24;

const TYPES_COURTS: readonly TypeChamp[] = ["date", "montant", "entier", "calcule", "statut"];
const TYPES_NUMERIQUES: readonly TypeChamp[] = ["montant", "entier", "calcule"];
const PREFIXES_COURTS = ["code", "ref", "num", "matricule"];
const DONNEES_COURTES = [
  "code", "ref", "reference", "numero", "num", "no", "matricule", "immatriculation", "plaque", "telephone", "tel",
  "whatsapp", "phone", "mobile", "portable", "creneau", "horaire", "heure", "lieu", "zone", "ville", "commune",
  "quartier", "salle", "categorie", "rubrique", "classe", "postal", "pays",
];
const DONNEES_LONGUES = [
  "nom", "noms", "prenom", "prenoms", "name", "adresse", "description", "descriptif", "designation", "detail",
  "details", "commentaire", "commentaires", "comment", "observation", "observations", "remarque", "remarques", "note",
  "notes",
];

/** A `texte` field whose value is short: a generated code or date, a code-like datum, or a short field that is not a name or prose. */
function texteCourt(champ: DefinitionChamp): boolean {
  const cle = mots(champ.cle);
  if (champ.auto && champ.auto.type !== "texte") return true;
  if (commencePar(cle, PREFIXES_COURTS) || nommeUnDe(cle, DONNEES_COURTES)) return true;
  return champ.court && !nommeUnDe(cle, DONNEES_LONGUES);
}

function valeurCourte(champ: DefinitionChamp): boolean {
  if (TYPES_COURTS.includes(champ.type)) return true;
  if (champ.type === "select") return (champ.options ?? []).every((option) => option.length <= OPTION_COURTE);
  return champ.type === "texte" && texteCourt(champ);
}

interface Aptitude {
  cle: string;
  type: TypeChamp;
  demi: boolean;
  tiers: boolean;
}

/**
 * The phone layout. `libelleAffiche` gives each field's label with its required star, whose
 * estimated width decides whether it fits a half or a third of the line.
 */
export function dispositionTelephone(
  champs: readonly DefinitionChamp[],
  libelleAffiche: (champ: DefinitionChamp) => string,
): CelluleTelephone[] {
  const aptitudes: Aptitude[] = champs.map((champ) => {
    const largeur = largeurLibelleEm(libelleAffiche(champ));
    const demi = valeurCourte(champ) && largeur <= LARGEUR_DEMI_EM;
    return { cle: champ.cle, type: champ.type, demi, tiers: demi && TYPES_NUMERIQUES.includes(champ.type) && largeur <= LARGEUR_TIERS_EM };
  });
  const cellules: CelluleTelephone[] = [];
  for (let i = 0; i < aptitudes.length; ) {
    const [a, b, c] = [aptitudes[i], aptitudes[i + 1], aptitudes[i + 2]] as [Aptitude, Aptitude?, Aptitude?];
    if (a.tiers && b?.tiers && c?.tiers && b.type === a.type && c.type === a.type) {
      cellules.push({ cle: a.cle, part: "tiers" }, { cle: b.cle, part: "tiers" }, { cle: c.cle, part: "tiers" });
      i += 3;
    } else if (a.demi && b?.demi) {
      cellules.push({ cle: a.cle, part: "demi" }, { cle: b.cle, part: "demi" });
      i += 2;
    } else {
      cellules.push({ cle: a.cle, part: "pleine" });
      i += 1;
    }
  }
  return cellules;
}
