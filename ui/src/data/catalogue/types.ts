// Shapes of the fixed module catalogue that every screen, document and exchange reads.

export type TypeChamp = "texte" | "date" | "select" | "statut" | "montant" | "entier" | "calcule" | "textarea";

/** Field values of one record, as stored or typed; values of unknown origin are read, never trusted. */
export type ValeursEnregistrement = Readonly<Record<string, unknown>>;

/** Value proposed for a new record. */
export type Generateur =
  /** prefix, four-digit year, "-", last four digits of the clock: "ABO-2026-4817" */
  | { type: "code"; prefixe: string }
  /** today's local date, "JJ/MM/AAAA" */
  | { type: "aujourdhui" };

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
  /** The three sample records, without metadata and without computed values. */
  exemples: readonly ValeursEnregistrement[];
}
