// Which automatic backups to keep: the newest of each of the last 14 days that have one, and the
// newest of each of the last 8 weeks (Monday to Sunday) that have one. Days without a backup (the
// gym closed, the laptop away) do not count, so a long pause never empties the folder.

export const JOURS_GARDES = 14;
export const SEMAINES_GARDEES = 8;

export interface SauvegardeDatee {
  nom: string;
  instant: Date;
}

const jour = (d: Date): string => `${d.getFullYear()}-${d.getMonth() + 1}-${d.getDate()}`;

/** The local day of the Monday that begins the date's week. */
function semaine(d: Date): string {
  const lundi = new Date(d.getFullYear(), d.getMonth(), d.getDate() - ((d.getDay() + 6) % 7));
  return jour(lundi);
}

function plusRecentesPar(triees: readonly SauvegardeDatee[], cle: (d: Date) => string, nombre: number): string[] {
  const vues = new Set<string>();
  const gardees: string[] = [];
  for (const s of triees) {
    const k = cle(s.instant);
    if (vues.has(k)) continue;
    vues.add(k);
    gardees.push(s.nom);
    if (vues.size === nombre) break;
  }
  return gardees;
}

/** The names to delete, oldest first. */
export function sauvegardesASupprimer(sauvegardes: readonly SauvegardeDatee[]): string[] {
  const triees = [...sauvegardes].sort((a, b) => b.instant.getTime() - a.instant.getTime());
  const gardees = new Set([...plusRecentesPar(triees, jour, JOURS_GARDES), ...plusRecentesPar(triees, semaine, SEMAINES_GARDEES)]);
  return triees.filter((s) => !gardees.has(s.nom)).reverse().map((s) => s.nom);
}
