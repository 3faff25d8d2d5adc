// The module screen's documents as plain data: which records, which title, which file name, and
// the lines that report a print or a save.
import type { DefinitionModule, Enregistrement } from "../../data";
import { FORMAT_ORIENTATION, titreVierge, type GenreAction, type Orientation, type Replis, type TypeDocument } from "../../documents";
import type { SectionDocument } from "../../documents/types";

export type TypeEcran = Exclude<TypeDocument, "contrat">;

/** A document the screen holds open in the viewer; the content is composed from it on demand. */
export interface DocumentOuvert {
  type: TypeEcran;
  titre: string;
  cibles: readonly Enregistrement[];
  /** What the module adds after a record's own content (a member's progress). */
  sections?: readonly SectionDocument[];
}

/** The selected records the list displays, in display order: hidden picks stay out of documents. */
export function ciblesSelection(visibles: readonly Enregistrement[], selection: ReadonlySet<string>): Enregistrement[] {
  return visibles.filter((e) => selection.has(e.id));
}

export const documentListe = (module: DefinitionModule, visibles: readonly Enregistrement[]): DocumentOuvert => ({
  type: "liste",
  titre: `État — ${module.nom}`,
  cibles: visibles,
});

export const documentSelection = (module: DefinitionModule, cibles: readonly Enregistrement[]): DocumentOuvert => ({
  type: "liste",
  titre: `${module.nom} — Sélection (${cibles.length})`,
  cibles,
});

export const documentVierge = (module: DefinitionModule): DocumentOuvert => ({ type: "vierge", titre: titreVierge(module), cibles: [] });

export const documentFiche = (module: DefinitionModule, enregistrement: Enregistrement, sections?: readonly SectionDocument[]): DocumentOuvert => ({
  type: "fiche",
  titre: module.objetCentral,
  cibles: [enregistrement],
  ...(sections && sections.length > 0 ? { sections } : {}),
});

export function baseFichier(module: DefinitionModule, type: TypeEcran): string {
  return type === "vierge" ? `fiche-vierge-${module.id}` : module.id;
}

/** Saved and opened files carry the instant, so a second export never replaces the first. */
export function nomFichierHorodate(base: string, orientation: Orientation, maintenant: number): string {
  return `${base}-${orientation}-${maintenant}.pdf`;
}

export const nomFichierPartage = (base: string, orientation: Orientation): string => `${base}-${orientation}.pdf`;

/**
 * The module screen names the orientation once after every successful print or save; a print
 * only opens the dialog, so it says no more than that.
 */
export function replisModule(genre: GenreAction, orientation: Orientation): Replis {
  const format = FORMAT_ORIENTATION[orientation];
  return {
    succes: genre === "pdf" ? `Export PDF terminé (${format}).` : `Boîte d'impression ouverte (${format}).`,
    suffixe: ` (${format})`,
  };
}
