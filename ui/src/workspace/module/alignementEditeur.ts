// The alignment editor of the desktop list as plain state changes: which cell or column is
// targeted, what a click or a double click does, and where a choice is written.
import { definirCellule, definirColonne, ID_LIGNE_ENTETE, type DispositionCellule, type ReglagesTableau } from "../../documents";

export type Portee = "cellule" | "colonne";

export interface CibleAlignement {
  /** A record id, or the header row id for a heading. */
  idLigne: string;
  cle: string;
}

export interface EtatAlignement {
  actif: boolean;
  cible: CibleAlignement | null;
  portee: Portee;
}

export const ALIGNEMENT_INITIAL: EtatAlignement = { actif: false, cible: null, portee: "cellule" };

const cibler = (idLigne: string, cle: string): Pick<EtatAlignement, "cible" | "portee"> => ({
  cible: { idLigne, cle },
  portee: idLigne === ID_LIGNE_ENTETE ? "colonne" : "cellule",
});

/** Turning the toolbar on with nothing targeted targets the first displayed cell. */
export function basculerAlignement(etat: EtatAlignement, premiere: CibleAlignement | null): EtatAlignement {
  if (etat.actif) return { ...etat, actif: false };
  if (etat.cible !== null || premiere === null) return { ...etat, actif: true };
  return { actif: true, cible: premiere, portee: "cellule" };
}

/** A single click: in alignment mode it targets the cell; otherwise a heading sorts (`trier`). */
export function clicSimple(etat: EtatAlignement, idLigne: string, cle: string): { etat: EtatAlignement; trier: boolean } {
  if (etat.actif) return { etat: { ...etat, ...cibler(idLigne, cle) }, trier: false };
  return { etat, trier: idLigne === ID_LIGNE_ENTETE };
}

/** A double click targets the cell and turns the toolbar on. */
export function doubleClic(etat: EtatAlignement, idLigne: string, cle: string): EtatAlignement {
  return { ...etat, actif: true, ...cibler(idLigne, cle) };
}

export function appliquerChoix(reglages: ReglagesTableau, etat: EtatAlignement, partiel: DispositionCellule): ReglagesTableau {
  if (!etat.cible) return reglages;
  return etat.portee === "colonne"
    ? definirColonne(reglages, etat.cible.cle, partiel)
    : definirCellule(reglages, etat.cible.idLigne, etat.cible.cle, partiel);
}

export function libelleCible(cible: CibleAlignement | null, libelleColonne: string, rang: number): string {
  if (!cible) return "Cliquez sur une cellule du tableau";
  return cible.idLigne === ID_LIGNE_ENTETE ? `En-tête · ${libelleColonne}` : `Ligne ${rang + 1} · ${libelleColonne}`;
}
