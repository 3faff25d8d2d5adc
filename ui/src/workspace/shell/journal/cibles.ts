// What a person reads in the journal's "Cible" column: the record's name rather than the
// "{table}:{id}" the entry keeps. Entries are never rewritten; the name is looked up for display.
import { libelleEnregistrement, moduleParTable, type ValeursEnregistrement } from "../../../data";

/** The record a target names, when it is "{table}:{id}" over a module's table. */
export function ficheCiblee(cible: string): { table: string; id: string } | undefined {
  const separateur = cible.indexOf(":");
  if (separateur < 0) return undefined;
  const table = cible.slice(0, separateur);
  const id = cible.slice(separateur + 1);
  return moduleParTable(table) && id !== "" ? { table, id } : undefined;
}

/**
 * Records named by targets, by target: the record, or null for a record no longer stored. A target
 * that could not be read is absent and shows as written.
 */
export type FichesCiblees = ReadonlyMap<string, ValeursEnregistrement | null>;

export const FICHE_SUPPRIMEE = "fiche supprimée";

/** The fixed targets of the actions that concern more than one record. */
const CIBLES_FIXES: Readonly<Record<string, string>> = {
  tous_modules: "Tous les modules",
  appareil_maitre: "Appareil maître",
  base_locale: "Données de l'appareil",
  sync_locale: "Synchronisation par paquet",
  structure: "Profil de la structure",
  serveur_lan: "Partage Wi-Fi local",
};

/** "Abonnements · Mme Clarisse Mbemba"; a module's table alone reads as the module. */
export function libelleCible(cible: string, fiches: FichesCiblees): string {
  if (Object.hasOwn(CIBLES_FIXES, cible)) return CIBLES_FIXES[cible]!;
  const module = moduleParTable(cible);
  if (module) return module.nomCourt;
  const ciblee = ficheCiblee(cible);
  if (!ciblee || !fiches.has(cible)) return cible;
  const moduleFiche = moduleParTable(ciblee.table)!;
  const fiche = fiches.get(cible);
  return `${moduleFiche.nomCourt} · ${fiche ? libelleEnregistrement(moduleFiche, fiche) : FICHE_SUPPRIMEE}`;
}
