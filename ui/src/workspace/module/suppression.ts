// Deletion: the right is checked when the user asks and again just before the store is called.

import type { DefinitionModule } from "../../data";
import type { ResultatSuppression } from "./source";

export const MESSAGE_SUPPRESSION_INTERDITE = "Votre rôle ne permet pas la suppression d'enregistrements.";

/** Where a deletion was asked from; it decides how the confirmation names its target. */
export type OrigineSuppression =
  | { type: "selection" }
  | { type: "fiche" }
  /** From a row's menu, which names the record as its row does. */
  | { type: "ligne"; libelle: string };

export interface DemandeSuppression {
  ids: readonly string[];
  libelle: string;
}

export function libelleSuppression(module: DefinitionModule, origine: OrigineSuppression, n: number): string {
  switch (origine.type) {
    case "selection":
      return `${n} élément(s) sélectionné(s)`;
    case "fiche":
      return `cette fiche (${module.objetCentral})`;
    case "ligne":
      return origine.libelle;
  }
}

export function texteConfirmation(libelle: string): string {
  return `Voulez-vous supprimer définitivement ${libelle} ? Cette opération est enregistrée dans le journal d'audit SHA-256.`;
}

/** Opens the confirmation, or refuses with the rights message. */
export function demanderSuppression(
  module: DefinitionModule,
  peutSupprimer: boolean,
  ids: readonly string[],
  origine: OrigineSuppression,
): { ok: true; demande: DemandeSuppression } | { ok: false; message: string } {
  if (!peutSupprimer) return { ok: false, message: MESSAGE_SUPPRESSION_INTERDITE };
  return { ok: true, demande: { ids: [...ids], libelle: libelleSuppression(module, origine, ids.length) } };
}

export function messageSuppression(n: number): string {
  return `${n} élément(s) supprimé(s) définitivement.`;
}

/** The confirmed deletion; the right is read again, as the role may have changed meanwhile. */
export async function confirmerSuppression(
  peutSupprimer: () => boolean,
  ids: readonly string[],
  supprimer: (ids: readonly string[]) => Promise<ResultatSuppression>,
): Promise<{ ok: boolean; message: string }> {
  if (!peutSupprimer()) return { ok: false, message: MESSAGE_SUPPRESSION_INTERDITE };
  const resultat = await supprimer(ids);
  if (!resultat.ok) return { ok: false, message: resultat.message ?? "Suppression refusée par l'appareil maître." };
  return { ok: true, message: messageSuppression(ids.length) };
}
