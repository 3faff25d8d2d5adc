// The viewer's own texts: the sheet's subtitle, date and status line.

import { aujourdhui } from "../../data";
import { FORMAT_ORIENTATION, LIBELLE_ORIENTATION, type ContenuDocument, type Orientation } from "../types";

const DIMENSIONS: Readonly<Record<Orientation, string>> = { portrait: "210 × 297 mm", landscape: "297 × 210 mm" };

export function sousTitreFeuille(contenu: ContenuDocument, orientation: Orientation): string {
  if (contenu.sousTitre) return contenu.sousTitre;
  const colonnes = contenu.entetes.length > 0 ? ` · ${contenu.entetes.length} colonnes` : "";
  return `Format ${LIBELLE_ORIENTATION[orientation]} (${DIMENSIONS[orientation]})${colonnes}`;
}

export function dateFeuille(contenu: ContenuDocument, maintenant?: Date): string {
  return contenu.dateDocument.trim() || aujourdhui(maintenant);
}

/** The viewer's own status while it works, else what the caller reported; empty hides the line. */
export function ligneEtat(propre: string, appelant: string | undefined): string {
  return propre || appelant || "";
}

export function messagePreparation(action: "impression" | "pdf", orientation: Orientation): string {
  return action === "impression"
    ? `Préparation de l'impression ${FORMAT_ORIENTATION[orientation]}…`
    : `Enregistrement du PDF ${FORMAT_ORIENTATION[orientation]}…`;
}

export function orientationDe(contenu: ContenuDocument): Orientation {
  return contenu.orientation === "landscape" ? "landscape" : "portrait";
}
