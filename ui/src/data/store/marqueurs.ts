// Deletion markers: one per deleted (table, id), kept so that other devices learn of the
// deletion. The list keeps the order in which each pair first entered it.

export interface MarqueurSuppression {
  table: string;
  id: string;
  deleted_at: string;
  deleted_by: string;
  /**
   * The version of the record when it was deleted: the deletion covers that version and the
   * older ones, not a later change made elsewhere. Absent on markers of earlier releases, which
   * cover every version.
   */
  version_enregistrement?: number;
}

export const CLE_MARQUEURS = "tombstones_sync";
export const MARQUEURS_MAX = 2000;

export function estMarqueur(valeur: unknown): valeur is MarqueurSuppression {
  if (typeof valeur !== "object" || valeur === null) return false;
  const { table, id } = valeur as Record<string, unknown>;
  return typeof table === "string" && typeof id === "string";
}

export function clePaire(marqueur: { table: string; id: string }): string {
  // Unambiguous even when a table or an id contains a separator.
  return JSON.stringify([marqueur.table, marqueur.id]);
}

/** The stored list as markers; a value of another form counts as an empty list. */
export function lireListeMarqueurs(valeur: unknown): MarqueurSuppression[] {
  return Array.isArray(valeur) ? valeur.filter(estMarqueur) : [];
}

/**
 * The stored list as it will be rewritten: every entry, including those this version cannot
 * read (a newer device may have written them), so that a rewrite never loses one.
 */
export function lireListeStockee(valeur: unknown): readonly unknown[] {
  return Array.isArray(valeur) ? valeur : [];
}

/** The highest record version a marker covers. */
export function versionCouverte(marqueur: MarqueurSuppression): number {
  const version = marqueur.version_enregistrement;
  return typeof version === "number" && Number.isFinite(version) ? version : Number.POSITIVE_INFINITY;
}

/** Whether a deletion covers a record at this version: the deleting device had seen it, or a later one. */
export function marqueurCouvre(marqueur: MarqueurSuppression, version: number): boolean {
  return version <= versionCouverte(marqueur);
}

/**
 * Of two markers of one pair, the later one with the wider of the two coverages: two devices
 * that exchange their markers then hold the same one, whichever arrives first.
 */
export function marqueurRetenu(avant: MarqueurSuppression, apres: MarqueurSuppression): MarqueurSuppression {
  const couverte = Math.max(versionCouverte(avant), versionCouverte(apres));
  const { version_enregistrement: _version, ...reste } = apres;
  return couverte === Number.POSITIVE_INFINITY ? reste : { ...reste, version_enregistrement: couverte };
}

/**
 * Adds markers to a stored list: a marker for a pair already listed replaces it in place (with
 * the wider coverage of the two), the others are appended; only the last 2000 entries are kept.
 * Stored entries that are not markers keep their place; incoming ones that do not name a table
 * and an id are ignored. Other properties travel with the marker unchanged.
 */
export function fusionnerMarqueurs(liste: readonly unknown[], entrants: readonly unknown[]): unknown[] {
  const parPaire = new Map<unknown, unknown>();
  for (const entree of liste) parPaire.set(estMarqueur(entree) ? clePaire(entree) : {}, entree);
  for (const entrant of entrants) {
    if (!estMarqueur(entrant)) continue;
    const cle = clePaire(entrant);
    const avant = parPaire.get(cle);
    parPaire.set(cle, estMarqueur(avant) ? marqueurRetenu(avant, entrant) : { ...entrant });
  }
  const fusion = [...parPaire.values()];
  return fusion.length > MARQUEURS_MAX ? fusion.slice(fusion.length - MARQUEURS_MAX) : fusion;
}

/** The stored list without the markers of these pairs (keys of `clePaire`), or undefined when it had none. */
export function retirerMarqueurs(liste: readonly unknown[], paires: ReadonlySet<string>): unknown[] | undefined {
  const reste = liste.filter((m) => !estMarqueur(m) || !paires.has(clePaire(m)));
  return reste.length === liste.length ? undefined : reste;
}
