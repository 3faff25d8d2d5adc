// The training screen's reads and writes on the store of the device in use: results, and the
// practice records counted per module. Every failure comes back as its message.
import type { DefinitionModule, Resultat, Store } from "../data";
import { identifiantResultat, resultatApresTentative, suiviApprenant, suiviDe, type ResultatFormation, type SuiviApprenant, type Tentative } from "./resultats";

export interface EtatFormation {
  suivi: SuiviApprenant;
  /** Practice records per module id. */
  pratique: Readonly<Record<string, number>>;
}

export async function lireEtatFormation(store: Store, apprenant: string, modules: readonly DefinitionModule[]): Promise<Resultat<EtatFormation>> {
  const resultats = await store.lireResultatsFormation();
  if (!resultats.ok) return resultats;
  const pratique: Record<string, number> = {};
  for (const module of modules) {
    const lus = await store.lireTable(module.table);
    if (!lus.ok) return lus;
    pratique[module.id] = lus.valeur.filter((enregistrement) => enregistrement.est_formation === true).length;
  }
  return { ok: true, valeur: { suivi: suiviApprenant(resultats.valeur, apprenant), pratique } };
}

/**
 * Stores an attempt over the result read in the same transaction, not over the one the screen last
 * read: a pass recorded meanwhile elsewhere keeps its mark, its dates and its reference.
 */
export function enregistrerTentative(store: Store, tentative: Tentative): Promise<Resultat<ResultatFormation>> {
  const id = identifiantResultat(tentative.apprenant, tentative.moduleId);
  return store.modifierResultatFormation(id, (stocke) => resultatApresTentative(suiviDe(stocke), tentative));
}
