// Shapes of the fixed module catalogue that every screen, document and exchange reads.

export type TypeChamp = "texte" | "date" | "select" | "statut" | "montant" | "entier" | "calcule" | "textarea";

/** Field values of one record, as stored or typed; values of unknown origin are read, never trusted. */
export type ValeursEnregistrement = Readonly<Record<string, unknown>>;

/** Value proposed for a new record. */
export type Generateur =
  /** prefix, four-digit year, "-", last four digits of the clock: "ABO-2026-4817" */
  | { type: "code"; prefixe: string }
  /** today's local date, "JJ/MM/AAAA" */
  | { type: "aujourdhui" }
  /** a usual value, to keep or type over: "Client de passage" */
  | { type: "texte"; valeur: string };

export interface DefinitionChamp {
  cle: string;
  libelle: string;
  type: TypeChamp;
  obligatoire: boolean;
  /** A short value: the form may give it a half-width cell. */
  court: boolean;
  /** Choices of a `select` or `statut` field in display order; the first is the default. */
  options?: readonly string[];
  auto?: Generateur;
  /** Value of a `calcule` field, recomputed from the other values. */
  calcule?: (valeurs: ValeursEnregistrement) => number;
  /** A balance still due (owed minus paid): below zero it is an overpayment, shown as such. */
  solde?: true;
  /** Digits a number may carry after the decimal comma (a weight "72,5"); whole numbers without it. */
  decimales?: 1;
}

export interface DefinitionIndicateur {
  libelle: string;
  /** Shown in money format; otherwise as a plain integer. */
  estMontant: boolean;
  /** Evaluated on the records the caller selects; an invalid sum gives NaN, which the money format shows as 0. */
  formule: (enregistrements: readonly ValeursEnregistrement[]) => number;
}

export interface DescripteurDocument {
  id: string;
  nom: string;
  format: "A4";
  /** The document carries signature blocks. */
  signable: boolean;
}

export interface TriDefaut {
  colonne: string;
  sens: "asc" | "desc";
}

/** How a person recognises one record: the field that names it and the facts read under that name. */
export interface ResumeEnregistrement {
  /** The field naming the record to a person (member, course, machine, client); ids stay for the data. */
  etiquette: string;
  /** Two or three fields read under the name in narrow lists, in this order. */
  faits: readonly string[];
}

export interface DefinitionModule {
  id: string;
  nom: string;
  nomCourt: string;
  icone: string;
  table: string;
  objetCentral: string;
  champs: readonly DefinitionChamp[];
  colonnes: readonly string[];
  triDefaut: TriDefaut;
  indicateurs: readonly DefinitionIndicateur[];
  documents: readonly DescripteurDocument[];
  /** Without it a record is named by its first list column. */
  resume?: ResumeEnregistrement;
  /** For a register of money in and out: 1 for an entry, -1 for an exit, which lists show signed. */
  sensMontant?: (valeurs: ValeursEnregistrement) => 1 | -1;
  /** For records that run from a start to an end date: the months a period covers, from which a new record's end is proposed. */
  dureePeriode?: (valeurs: ValeursEnregistrement) => number;
  /** The three sample records, without metadata and without computed values. */
  exemples: readonly ValeursEnregistrement[];
}
