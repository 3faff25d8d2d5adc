// The main device's data source: the local store, seen through the practice-mode flag.

import type { DefinitionModule, Store } from "../../data";
import type { SourceDonnees } from "./source";

export function sourceLocale(
  store: Store,
  module: DefinitionModule,
  utilisateur: string,
  pratique: boolean,
): SourceDonnees {
  return {
    async charger() {
      const lus = await store.lireTable(module.table);
      if (!lus.ok) return lus;
      return { ok: true, valeur: lus.valeur.filter((e) => (e.est_formation === true) === pratique) };
    },
    // The main device is the reference copy: its upsert always applies, whatever the base version.
    async sauvegarder(valeurs) {
      const ecrit = await store.upsert(module.table, valeurs, utilisateur, pratique);
      return ecrit.ok ? { statut: "accepte", enregistrement: ecrit.valeur } : { statut: "refuse", message: ecrit.message };
    },
    async supprimer(ids) {
      const supprime = await store.deleteMany(module.table, ids, utilisateur);
      return supprime.ok ? { ok: true } : { ok: false, message: supprime.message };
    },
  };
}
