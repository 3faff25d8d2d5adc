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
 * Adds markers to a list: a marker for a pair already listed replaces it in place, the
 * others are appended; only the last 2000 are kept. Markers that do not name a table and an
 * id are ignored; other properties travel with the marker unchanged.
 */
export function fusionnerMarqueurs(liste: readonly MarqueurSuppression[], entrants: readonly unknown[]): MarqueurSuppression[] {
  const parPaire = new Map<string, MarqueurSuppression>();
  for (const marqueur of liste) parPaire.set(clePaire(marqueur), marqueur);
  for (const entrant of entrants) {
    if (estMarqueur(entrant)) parPaire.set(clePaire(entrant), { ...entrant });
  }
  const fusion = [...parPaire.values()];
  return fusion.length > MARQUEURS_MAX ? fusion.slice(fusion.length - MARQUEURS_MAX) : fusion;
}

/** The list without the marker of a record, or undefined when it had none. */
export function retirerMarqueur(
  liste: readonly MarqueurSuppression[],
  table: string,
  id: string,
): MarqueurSuppression[] | undefined {
  const reste = liste.filter((m) => m.table !== table || m.id !== id);
  return reste.length === liste.length ? undefined : reste;
}
