// The viewer's own texts: the sheet's date and the status line.

import { aujourdhui } from "../../data";
import { FORMAT_ORIENTATION, type ContenuDocument, type Orientation } from "../types";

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
