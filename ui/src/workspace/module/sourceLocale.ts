// The main device's data source: the local store, seen through the practice-mode flag.

import type { DefinitionModule, Resultat, Store } from "../../data";
import type { SourceDonnees } from "./source";

/** `ouvrir` gives the page's store (opened once, on first use). */
export function sourceLocale(
  ouvrir: () => Promise<Resultat<Store>>,
  module: DefinitionModule,
  utilisateur: string,
  pratique: boolean,
): SourceDonnees {
  return {
    async charger() {
      const store = await ouvrir();
      if (!store.ok) return store;
      const lus = await store.valeur.lireTable(module.table);
      if (!lus.ok) return lus;
      return { ok: true, valeur: lus.valeur.filter((e) => (e.est_formation === true) === pratique) };
    },
    // The main device is the reference copy: its upsert always applies, whatever the base version.
    async sauvegarder(valeurs) {
      const store = await ouvrir();
      if (!store.ok) return { statut: "refuse", message: store.message };
      const ecrit = await store.valeur.upsert(module.table, valeurs, utilisateur, pratique);
      return ecrit.ok ? { statut: "accepte", enregistrement: ecrit.valeur } : { statut: "refuse", message: ecrit.message };
    },
    async creerPlusieurs(lignes) {
      const store = await ouvrir();
      if (!store.ok) return 0;
      const ecrites = await store.valeur.creerPlusieurs(module.table, lignes, utilisateur, pratique);
      return ecrites.ok ? ecrites.valeur : 0;
    },
    async supprimer(ids) {
      const store = await ouvrir();
      if (!store.ok) return store;
      const supprime = await store.valeur.deleteMany(module.table, ids, utilisateur);
      return supprime.ok ? { ok: true } : { ok: false, message: supprime.message };
    },
  };
}
