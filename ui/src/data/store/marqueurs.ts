// Deletion markers: one per deleted (table, id), kept so that other devices learn of the
// deletion. The list keeps the order in which each pair first entered it.

export interface MarqueurSuppression {
  table: string;
  id: string;
  deleted_at: string;
  deleted_by: string;
}

export const CLE_MARQUEURS = "tombstones_sync";
export const MARQUEURS_MAX = 2000;

function estMarqueur(valeur: unknown): valeur is MarqueurSuppression {
  if (typeof valeur !== "object" || valeur === null) return false;
  const { table, id } = valeur as Record<string, unknown>;
  return typeof table === "string" && typeof id === "string";
}

function clePaire(marqueur: MarqueurSuppression): string {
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

/**
 * Adds markers to a stored list: a marker for a pair already listed replaces it in place, the
 * others are appended; only the last 2000 entries are kept. Stored entries that are not
 * markers keep their place; incoming ones that do not name a table and an id are ignored.
 * Other properties travel with the marker unchanged.
 */
export function fusionnerMarqueurs(liste: readonly unknown[], entrants: readonly unknown[]): unknown[] {
  const parPaire = new Map<unknown, unknown>();
  for (const entree of liste) parPaire.set(estMarqueur(entree) ? clePaire(entree) : {}, entree);
  for (const entrant of entrants) {
    if (estMarqueur(entrant)) parPaire.set(clePaire(entrant), { ...entrant });
  }
  const fusion = [...parPaire.values()];
  return fusion.length > MARQUEURS_MAX ? fusion.slice(fusion.length - MARQUEURS_MAX) : fusion;
}

/** The stored list without the marker of a record, or undefined when it had none. */
export function retirerMarqueur(liste: readonly unknown[], table: string, id: string): unknown[] | undefined {
  const reste = liste.filter((m) => !estMarqueur(m) || m.table !== table || m.id !== id);
  return reste.length === liste.length ? undefined : reste;
}
